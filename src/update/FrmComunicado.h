#pragma once
// The maker's announcement: a web page shown in a borderless window without a web engine (the
// page's HTML, cleaned to a little rich text, is drawn by a document that shows only the pictures
// fetched for it from the web, each bounded in size; nothing in it runs or reads a local file). A
// click on a link opens, in the system's browser, the web address the link carries in its id (else
// in its href). From the second showing on, the operator can tick "Não exibir esta mensagem
// novamente".
#include "update/comunicado.h"
#include "update/pagina_comunicado.h"

#include <QFutureWatcher>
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
    void GuardaImagem(const QString& nome, const QImage& img) {
        documento_->GuardaImagem(nome, img);
    }
    const QHash<QString, QImage>& Imagens() const { return documento_->Imagens(); }

signals:
    void abre(const QString& endereco);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    DocumentoComunicado* documento_;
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
    static constexpr int kMaxImagens = kImagensComunicado;
    // What is fetched: the page, each picture; a picture is decoded at most this large (a larger
    // one is scaled down while decoding) and refused when it claims more pixels.
    static constexpr qint64 kLimitePagina = 1024 * 1024;
    static constexpr qint64 kLimiteImagem = 4 * 1024 * 1024;
    static constexpr QSize kMaiorImagem{1280, 1280};
    static constexpr qint64 kPixelsImagem = 16'000'000;
    // The marks of the configuration file: "Show" + key once shown, "Abrindo" + key from before
    // the page is fetched until the window closes (found at the next start, the last showing
    // never ended: the program went down with it, and that announcement is not shown again).
    static inline const QString kMarcaAberta = QStringLiteral("Abrindo");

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
    void DecodificaProxima();
    void UmaAMenos();
    void Fecha();

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    RespostaComunicado comunicado_;
    QString html_;
    int pendentes_ = 1;
    bool fechado_ = false;
    // The pictures arrived, decoded one at a time off the user-interface thread.
    QList<QPair<QString, QByteArray>> aDecodificar_;
    QFutureWatcher<QImage>* decodificacao_ = nullptr;
    QString decodificando_;
};

// Asks the announcement service (`timeout` seconds) and, when it has an announcement this user
// has not turned off, shows it owned by `janela` and hands it to `mostrada` (null when there is
// none). The request belongs to `janela`.
void VerificaComunicado(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, QWidget* janela,
                        int timeout, std::function<void(FrmComunicado*)> mostrada = {});

} // namespace quelvana
