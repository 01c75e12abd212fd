#pragma once
// The maker's announcement: a web page shown in a borderless window without a web engine (the
// page's HTML is drawn as rich text; its pictures are fetched from the web only; nothing in it
// runs or reads a local file). A click on a link opens, in the system's browser, the web
// address the link carries in its id (else in its href). From the second showing on, the
// operator can tick "Não exibir esta mensagem novamente".
#include "update/comunicado.h"

#include <QHash>
#include <QImage>
#include <QTextBrowser>
#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;

namespace quelvana {

class Ajustes;
class ClienteHttp;
class Dialogos;

// The page view: gives the document only the pictures fetched for it.
class PaginaComunicado final : public QTextBrowser {
    Q_OBJECT
public:
    explicit PaginaComunicado(QWidget* pai = nullptr);
    QVariant loadResource(int tipo, const QUrl& nome) override;
    // The pictures fetched for the page, by the name the page gives them.
    void GuardaImagem(const QString& nome, const QImage& img) { imagens.insert(nome, img); }
    const QHash<QString, QImage>& Imagens() const { return imagens; }

signals:
    void abre(const QString& endereco);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QHash<QString, QImage> imagens;
};

class FrmComunicado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmComunicado)
public:
    FrmComunicado(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos,
                  RespostaComunicado comunicado, QWidget* dono);
    ~FrmComunicado() override;

    // Whether the page and its pictures have arrived (or failed).
    bool Carregada() const { return pendentes_ == 0; }

    static constexpr QSize kTamanho{640, 480};
    static constexpr int kMaxImagens = 20;
    static constexpr qint64 kLimiteImagem = 4 * 1024 * 1024;

signals:
    void carregada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    PaginaComunicado* WB = nullptr;
    QCheckBox* ChkNaoExibir = nullptr;
    QPushButton* CmdFechar = nullptr;
    void PaginaChegou(const QString& html);
    void BuscaImagens();
    void UmaAMenos();

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    RespostaComunicado comunicado_;
    QString html_;
    int pendentes_ = 1;
    bool fechado_ = false;
};

// Asks the announcement service (`timeout` seconds) and, when it has an announcement this user
// has not turned off, shows it owned by `janela` and hands it to `mostrada` (null when there is
// none). The request belongs to `janela`.
void VerificaComunicado(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, QWidget* janela,
                        int timeout, std::function<void(FrmComunicado*)> mostrada = {});

} // namespace quelvana
