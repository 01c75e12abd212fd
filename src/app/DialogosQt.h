/*
 * Declares the Qt implementation of the Dialogos interface, which keeps one widget pointer, given
 * at construction or replaced later.
 */
#pragma once
#include "util/dialogos.h"

class QWidget;

namespace quelvana {

// Message boxes titled "Quelvana", file dialogs and "open with the system" on Qt.
class DialogosQt : public Dialogos {
public:
    explicit DialogosQt(QWidget* dono = nullptr) : dono_(dono) {}
    void SetDono(QWidget* dono) { dono_ = dono; }
    void Mensagem(const QString& texto, IconeMensagem icone) override;
    bool Pergunta(const QString& texto) override;
    int Escolha(const QString& texto, const QStringList& respostas) override;
    QString Entrada(const QString& pergunta, const QString& titulo,
                    const QString& inicial) override;
    QString EscolheArquivo(const QString& titulo, const QString& filtro) override;
    QStringList EscolheArquivos(const QString& titulo, const QString& filtro,
                                const QString& pastaInicial = {}) override;
    QString EscolhePasta(const QString& titulo) override;
    bool AbreNoSistema(const QString& enderecoOuArquivo) override;

private:
    // A plain pointer, null by default: it isn't cleared when the widget is destroyed, so SetDono
    // has to be called before a widget set here goes away.
    QWidget* dono_;
};

} // namespace quelvana
