#pragma once
// The event list (the order of the service) seen from the operator window: opened at
// start-up when it holds entries, toggled from the title strip, fed by "Por na Lista"; an entry
// chosen in it is decided (a song searched as its entry says, or a passage) and handed on.
#include "library/agenda.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace quelvana {

class Dialogos;
class FrmLista;

class ListaDoCulto final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaDoCulto)
public:
    // `janela`: the operator window, beside which the list opens.
    ListaDoCulto(QString pastaPrograma, Dialogos& dialogos, QWidget& janela);

    // The list window, opened (made at first use).
    FrmLista* Abre();
    FrmLista* Janela() const;
    void AbreSeNaoVazia();
    // The title strip's "Lista": opens or closes it.
    void Alterna();
    void PorNaLista(const QString& entrada);
    // Closes the window, which writes the list.
    void Fecha();
    // The entries as the list holds them (its window's, or the file's while it is closed).
    QStringList Entradas() const;
    // Entry i (from 0) shown as choosing it in the list shows it; false when there is none.
    bool MostraEntrada(int i);
    // The song files the entries name, in the list's order (a hymn in its hymnal's folder, any
    // other song in the library's); passages and songs not found left out.
    QStringList ArquivosDasMusicas() const;

signals:
    // An entry to show: `c` says how (a song and its search, or a passage).
    void mostrar(const ComoMostrar& c, const QString& entrada);
    // The list's entries changed: the song files they now name.
    void musicasMudaram(const QStringList& arquivos);

private:
    void Mostra(const QString& entrada);
    QString Arquivo() const;

    QString pasta_;
    Dialogos& dialogos_;
    QWidget& janela_;
    QPointer<FrmLista> frmLista_;
};

} // namespace quelvana
