// The operator window's library maintenance (add, edit, delete songs, the hymnal import) and
// the event list.
#include "FrmMonitor.h"

#include "bible/PainelBiblia.h"
#include "library/FrmLista.h"
#include "library/agenda.h"
#include "library/busca.h"
#include "library/importa_hinario.h"
#include "library/importa_musicas.h"
#include "live/ControleAoVivo.h"
#include "net/FrmBusca.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/FrmEditar.h"
#include "songs/PainelLouvor.h"
#include "songs/letra.h"
#include "themes/ColunaTemas.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/relogio.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace quelvana {

// The buttons and Label23 are children of PicLouvor, so their coordinates count from that pane and
// it must exist before this runs. Label19 and the menu belong to the window itself.
void FrmMonitor::MontaBotoesDaBiblioteca() {
    auto botao = [this](const QString& texto, const char* nome, QRect g) {
        auto* b = new QPushButton(texto, PicLouvor);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(g);
        return b;
    };
    Command2 = botao(QStringLiteral("Por na Lista"), "Command2", QRect(182, 490, 174, 30));
    Command9 = botao(QStringLiteral("Adicionar Música"), "Command9", QRect(0, 526, 140, 30));
    Command7 = botao(QStringLiteral("Editar"), "Command7", QRect(146, 526, 100, 30));
    Command6 = botao(QStringLiteral("Excluir"), "Command6", QRect(252, 526, 104, 30));
    connect(Command2, &QPushButton::clicked, this, &FrmMonitor::Command2_Click);
    connect(Command9, &QPushButton::clicked, this, &FrmMonitor::Command9_Click);
    connect(Command7, &QPushButton::clicked, this, &FrmMonitor::Command7_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmMonitor::Command6_Click);
    Label23 = new QLabel(QStringLiteral("<u>(Hinários)</u>"), PicLouvor);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setGeometry(256, 466, 100, 20);
    Label23->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label23->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the filter passes the label's events to the window's
    // eventFilter, which can tell it from the other labels by the pointer. Label19 is handled the
    // same way.
    Label23->installEventFilter(this);
    Label19 = new QLabel(QStringLiteral("Lista"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setCursor(Qt::PointingHandCursor);
    Label19->setAlignment(Qt::AlignCenter);
    // The place is worked out once, from the width at this moment: with the window at 979 wide, x
    // is 979 - 266 = 713. The window must therefore have its size before this call.
    Label19->setGeometry(width() - 266, 0, 52, 32);
    Label19->setToolTip(QStringLiteral("Lista de eventos (a ordem do culto)"));
    Label19->installEventFilter(this);
    mnArquivo = new QMenu(this);
    mnArquivo->setObjectName(QStringLiteral("mnArquivo"));
    mnArquivo->addAction(QStringLiteral("Puxar letra da internet"), this, &FrmMonitor::PuxaLetra);
    mnArquivo->addAction(QStringLiteral("Digitar ou colar a letra manualmente"), this,
                         &FrmMonitor::AddLetra);
    mnArquivo->addSeparator();
    mnArquivo->addAction(QStringLiteral("Importar hinário de um arquivo de texto…"), this,
                         &FrmMonitor::ImportaHinario);
    mnArquivo->addAction(QStringLiteral("Importar músicas de outro programa…"), this,
                         [this] { ImportaMusicas(false); });
    mnArquivo->addAction(QStringLiteral("Importar uma pasta de músicas de outro programa…"), this,
                         [this] { ImportaMusicas(true); });
    // AddLetra and Command7_Click run the editor through this function, and here it is set to open
    // the dialog modally. Whatever is put in its place must return with ResultadoEditor filled in,
    // because both callers read it straight afterwards.
    ExecutaEditor = [](FrmEditar& e) { return e.exec(); };
}

namespace {
// Takes a snapshot of the projection's size, theme and alignment for the editor and the lyrics
// search. It is built anew for each window that needs it and does not follow later changes.
ProjecaoDoEditor ProjecaoDoMomento(const FrmQuelvana& q, ColunaTemas& temas, int tema,
                                   Alinhamento alinhamento) {
    ProjecaoDoEditor p;
    p.largura = q.ScaleWidth();
    p.altura = q.ScaleHeight();
    // The index guards the access to the theme array: with -1 or kNumTemas the theme and picture
    // stay at their defaults, while size and alignment are still filled in.
    if (tema >= 0 && tema < kNumTemas) {
        p.tema = temas.Temas[tema];
        p.figura = temas.Figura(tema);
    }
    p.alinhamento = alinhamento;
    return p;
}
} // namespace

// popup returns at once, unlike exec; the chosen action runs later, from the event loop.
void FrmMonitor::Command9_Click() {
    mnArquivo->popup(QCursor::pos());
}

// When the list has entries the term passed is empty, which AbreBusca takes as leaving the search
// field alone.
void FrmMonitor::PuxaLetra() {
    // What the operator searched for and the library lacks is what to look for.
    AbreBusca(ListMusicas->count() == 0 ? Text1->text() : QString());
}

FrmBusca* FrmMonitor::BuscaDeLetras() const {
    return frmBusca_;
}

// Makes the lyrics window on first need and afterwards brings the same one forward. The addresses,
// the projection snapshot and the song folder are handed over here at creation alone, so reopening
// the window does not pass newer values.
void FrmMonitor::AbreBusca(const QString& termo) {
    if (!frmBusca_) {
        EnderecosDeLetras e{ajustes_.ServicoBuscaWeb(), ajustes_.SiteLetras(),
                            ajustes_.SiteLetras2()};
        frmBusca_ = new FrmBusca(
            Internet(), dialogos_, &Updates(), std::move(e),
            ProjecaoDoMomento(*frmQuelvana_, *colunaTemas_, estado_.TemaAtual, estado_.alinhamento),
            PastaAtual(), estado_.PastaPrograma, this);
        // The filter is emptied so that it cannot hide the new song, then the search is run by
        // hand with BuscaImediata set. The list may fill a little later, hence the wait of up to
        // 2000 ms for the entry to appear.
        frmBusca_->MusicaAdicionada = [this](const QString& nome) {
            Text1->clear();
            busca_->BuscaImediata = true;
            Text1_Change();
            SelecionaNaLista(nome, 2000);
        };
        // MatchFixedString ignores letter case, unlike the exact match in SelecionaNaLista. There
        // is no waiting here: if the name is not listed, the selection stays as it was.
        frmBusca_->AoFechar = [this](const QString& nome) {
            const auto achados = ListMusicas->findItems(nome, Qt::MatchFixedString);
            if (!achados.isEmpty()) ListMusicas->setCurrentItem(achados.first());
        };
        // Centres the search window on this one. If this window's centre is (600, 400) and the
        // other measures 400 x 300, its own centre is (199, 149) and it goes to (401, 251).
        frmBusca_->move(geometry().center() - frmBusca_->rect().center());
        frmBusca_->show();
        // The site is chosen with the window up and answering.
        QTimer::singleShot(0, frmBusca_, [j = frmBusca_] {
            // The window is also the timer's context object, so the call is dropped if the window
            // is destroyed before the event loop reaches it.
            if (j) j->DefineSiteMusicas();
        });
    }
    if (!termo.isEmpty()) frmBusca_->Text1->setText(termo);
    frmBusca_->show();
    frmBusca_->raise();
    frmBusca_->activateWindow();
    frmBusca_->Text1->setFocus();
}

// The mode and folder are set before Form_Load, and the dialog runs after it. A result other than
// "Cancelar" is the path of the saved song. The search text is kept, so a new song that does not
// match it is not listed and the selection does not move to it.
void FrmMonitor::AddLetra() {
    FrmEditar e(
        ProjecaoDoMomento(*frmQuelvana_, *colunaTemas_, estado_.TemaAtual, estado_.alinhamento),
        dialogos_, this);
    e.Modo = ModoEditor::Adicionar;
    e.Pasta = PastaAtual();
    e.Form_Load();
    ExecutaEditor(e);
    if (e.ResultadoEditor == u"Cancelar") return;
    busca_->BuscaImediata = true;
    Text1_Change();
    SelecionaNaLista(NomeDaMusica(e.ResultadoEditor), 0);
}

// Selects the first entry whose text is exactly the one given, looking again until the time runs
// out. Between looks it handles pending events, so a delayed search can fill the list. Those
// events can also free list items or start other actions, so callers must not hold item pointers
// across this call.
bool FrmMonitor::SelecionaNaLista(const QString& entrada, int milissegundos) {
    const qint64 fim = MilissegundosMonotonicos() + milissegundos;
    for (;;) {
        const auto achados = ListMusicas->findItems(entrada, Qt::MatchExactly);
        if (!achados.isEmpty()) {
            ListMusicas->setCurrentItem(achados.first());
            return true;
        }
        // The deadline is tested after the look, so a time of 0 still gives one look, with no
        // events handled.
        if (MilissegundosMonotonicos() >= fim) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void FrmMonitor::Command7_Click() {
    const QListWidgetItem* item = ListMusicas->currentItem();
    if (!item) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da música que deseja editar"));
        return;
    }
    const QString caminho = ArquivoSelecionado();
    if (!ArquivoExiste(caminho)) {
        dialogos_.Mensagem(QStringLiteral("O arquivo não existe"));
        return;
    }
    const TituloCantor tc = TituloECantorParaEdicao(item->text());
    // The text before editing serves twice: it fills the editor, and afterwards it is compared
    // with the saved text to decide whether the projection must be refreshed.
    const QString antes = LeArquivoLetra(caminho, estado_.PastaPrograma);
    FrmEditar e(
        ProjecaoDoMomento(*frmQuelvana_, *colunaTemas_, estado_.TemaAtual, estado_.alinhamento),
        dialogos_, this);
    e.Modo = ModoEditor::Editar;
    e.ArquivoEditado = caminho;
    e.Pasta = PastaAtual();
    e.Preenche(tc.titulo, tc.cantor, antes);
    e.Form_Load();
    ExecutaEditor(e);
    if (e.ResultadoEditor == u"Cancelar") return;
    // The comparison is case sensitive, so a change of letter case alone counts as a new name.
    // With the same path the list is left untouched.
    if (e.ResultadoEditor != caminho) {
        // A new name: the whole library listed, the song selected under it.
        busca_->BuscaImediata = true;
        Text1->clear();
        Text1_Change();
        SelecionaNaLista(NomeDaMusica(e.ResultadoEditor), 600);
    }
    // The song on the projection was edited: shown again, on the same stanza.
    if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0 &&
        LeArquivoLetra(e.ResultadoEditor, estado_.PastaPrograma) != antes) {
        // RecarregaMusica takes no path, so both fields must point to the saved file before it is
        // called; after a rename the old path may no longer exist.
        musica_.ArquivoAtual = e.ResultadoEditor;
        musica_.MusicaAtual = e.ResultadoEditor;
        painelLouvor_->RecarregaMusica();
    } else if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0) {
        // The lyrics are unchanged, so the projection is left alone and just the stored paths
        // follow a possible rename.
        musica_.ArquivoAtual = musica_.MusicaAtual = e.ResultadoEditor;
    }
}

void FrmMonitor::Command6_Click() {
    const QListWidgetItem* item = ListMusicas->currentItem();
    if (!item) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da musica que deseja excluir"));
        return;
    }
    // What is deleted is decided before the question: while it is up, the delayed search may
    // fill the list again and free the item.
    const QString entrada = item->text();
    const QString caminho = ArquivoSelecionado();
    // Cleared so that nothing below can use the pointer after the question, when the item may
    // already be gone.
    item = nullptr;
    if (!dialogos_.Pergunta(QStringLiteral("Deseja realmente excluir '") + entrada +
                            QStringLiteral("' ?")))
        return;
    // A file that is already missing is not an error: its entry is still taken off the list. A
    // failed removal stops here, with list and state unchanged.
    if (ArquivoExiste(caminho) && !QFile::remove(caminho)) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível excluir o arquivo."),
                           IconeMensagem::Erro);
        return;
    }
    // The song on the projection stays shown until the next one; it is not read again.
    if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0) musica_.MusicaAtual.clear();
    // takeItem hands ownership to the caller, so each item must be deleted here. The rows go at
    // once, without waiting for the search that follows, and entries with the same text go
    // together.
    for (QListWidgetItem* achado : ListMusicas->findItems(entrada, Qt::MatchExactly))
        delete ListMusicas->takeItem(ListMusicas->row(achado));
    busca_->BuscaImediata = true;
    Text1_Change();
    if (ListMusicas->count() == 0) Label4->setText(QStringLiteral("Nenhum item selecionado"));
}

void FrmMonitor::Label23_Click() {
    dialogos_.Mensagem(QStringLiteral(
        "Para hinos da Harpa, digite h + o número, ex: h301\r\n\r\nSe a sua igreja não for uma "
        "'Assembléia de Deus no Brasil' é recomendado obter permissão para uso da Harpa"));
}

void FrmMonitor::ImportaHinario() {
    const QString origem = dialogos_.EscolheArquivo(
        QStringLiteral("Hinário em um arquivo de texto (importado para a pasta Cantor)"),
        QStringLiteral("Textos (*.txt *.TXT);;Todos os arquivos (*)"));
    if (origem.isEmpty()) return;
    const QString destino = busca_->PastaCantor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    const ResultadoHinario r = quelvana::ImportaHinario(origem, destino);
    QApplication::restoreOverrideCursor();
    if (!r.lido) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível ler o arquivo."), IconeMensagem::Aviso);
        return;
    }
    // No hymns but some failures is a different case: hymns were found and could not be written,
    // so it goes on to the summary, which names them.
    if (r.hinos == 0 && r.falhas.isEmpty()) {
        dialogos_.Mensagem(QStringLiteral("Nenhum hino encontrado. Cada hino deve começar com uma "
                                          "linha \"número - título\", por exemplo \"12 - "
                                          "Grandioso és tu\"."),
                           IconeMensagem::Aviso);
        return;
    }
    QString resumo = QStringLiteral("%1 hino(s) importado(s) para a pasta Cantor.").arg(r.hinos);
    if (!r.repetidos.isEmpty())
        resumo += QStringLiteral("\r\n\r\nNúmeros repetidos (gravados com outro nome): ") +
                  r.repetidos.join(QStringLiteral("; "));
    if (!r.falhas.isEmpty())
        resumo += QStringLiteral("\r\n\r\nNão foi possível gravar: ") +
                  r.falhas.join(QStringLiteral("; "));
    dialogos_.Mensagem(resumo, IconeMensagem::Informacao);
    busca_->BuscaImediata = true;
    Text1_Change();
}

// With pasta true the songs come from a chosen folder, otherwise from files picked one by one.
// Cancelling either dialog ends quietly, but a folder that yields no songs still goes through the
// import and shows its summary.
void FrmMonitor::ImportaMusicas(bool pasta) {
    QStringList arquivos;
    if (pasta) {
        const QString origem = dialogos_.EscolhePasta(
            QStringLiteral("Pasta com músicas (OpenLyrics, ChordPro ou texto)"));
        if (origem.isEmpty()) return;
        arquivos = ArquivosDeMusicas(origem);
    } else {
        arquivos = dialogos_.EscolheArquivos(
            QStringLiteral("Músicas de outro programa (OpenLyrics, ChordPro ou texto)"),
            QStringLiteral("Músicas (*.xml *.XML *.cho *.chordpro *.chopro *.crd *.pro *.txt "
                           "*.TXT);;Todos os arquivos (*)"));
        if (arquivos.isEmpty()) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResumoImportacao r =
        quelvana::ImportaMusicas(arquivos, PastaAtual(), [this](const QString& nome) {
            // Override cursors form a stack. The wait cursor is taken off while the question is up
            // and put back after it, so the single restore after the import still balances.
            QApplication::restoreOverrideCursor();
            const bool sim =
                dialogos_.Pergunta(QStringLiteral("Já existe uma música chamada '%1'.\r\n\r\n"
                                                  "Deseja substituí-la por esta?")
                                       .arg(nome));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return sim;
        });
    QApplication::restoreOverrideCursor();
    dialogos_.Mensagem(TextoDoResumo(r), IconeMensagem::Informacao);
    busca_->BuscaImediata = true;
    Text1_Change();
    // The first imported song is selected if the current search text lets it be listed; a time of
    // 0 means one look, without waiting.
    if (!r.importadas.isEmpty()) SelecionaNaLista(r.importadas.first(), 0);
}

// ---- The event list ------------------------------------------------------------------------

FrmLista* FrmMonitor::AbreLista() {
    // The window is made once and its signal connected in the same block, so showing it again does
    // not connect it twice and run MostraEntradaDaLista twice for one entry.
    if (!frmLista_) {
        frmLista_ = new FrmLista(
            CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Dados\\agenda.dat")),
            dialogos_, this);
        connect(frmLista_, &FrmLista::mostrar, this, &FrmMonitor::MostraEntradaDaLista);
        const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
        // The list window is placed from this window's geometry and the screen width; 1920 stands
        // in when Qt reports no screen.
        frmLista_->Form_Load(geometry(), tela ? tela->geometry().width() : 1920);
    }
    frmLista_->show();
    frmLista_->raise();
    return frmLista_;
}

// Reads the agenda file before any window is made, so an empty list opens nothing. The notice
// about a moved file is shown even when there are no entries.
void FrmMonitor::AbreListaSeNaoVazia() {
    const QString arquivo =
        CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Dados\\agenda.dat"));
    const AgendaLida lida = LeAgenda(arquivo);
    if (!lida.movidoPara.isEmpty())
        dialogos_.Mensagem(MensagemAgendaMovida(lida.movidoPara), IconeMensagem::Aviso);
    if (!lida.entradas.isEmpty()) AbreLista();
}

void FrmMonitor::Label19_Click() {
    if (frmLista_ && frmLista_->isVisible())
        frmLista_->close();
    else
        AbreLista();
}

void FrmMonitor::Command2_Click() {
    const QListWidgetItem* item = ListMusicas->currentItem();
    if (!item) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione o nome da música que deseja adicionar na lista"));
        return;
    }
    PorNaLista(item->text());
}

void FrmMonitor::PorNaLista(const QString& entrada) {
    AbreLista()->PorNaLista(entrada);
}

// Shows an entry of the event list: a Bible reference goes to the Bible pane, anything else is
// looked up in the song list and put through Command8_Click.
void FrmMonitor::MostraEntradaDaLista(const QString& entrada) {
    // The keys go back to the operator window: the next Down steps the stanza or the list.
    activateWindow();
    raise();
    const ComoMostrar c = DecideComoMostrar(entrada, [this](const QString& relativo) {
        return ArquivoExiste(CaminhoPrograma(estado_.PastaPrograma, relativo));
    });
    if (c.biblia) {
        ImgTipo_Click(2);
        painelBiblia_->Text2->clear();
        painelBiblia_->List1DblClick(c.referencia);
        return;
    }
    ImgTipo_Click(1);
    // Set before the search text changes, so that this search is not delayed; it is cleared again
    // once the entry has been looked for, and typing then gets the usual delay.
    busca_->BuscaImediata = true;
    if (c.mudaBusca) {
        // QLineEdit signals no change when it is given the text it already has, so in that case
        // the search is run by hand.
        if (Text1->text() == c.busca)
            Text1_Change();
        else
            Text1->setText(c.busca);
    }
    const bool achou = SelecionaNaLista(entrada, 600);
    busca_->BuscaImediata = false;
    // Without this the song selected earlier would still be current when Command8_Click runs, and
    // could be taken for the entry asked for.
    if (!achou) ListMusicas->setCurrentItem(nullptr);
    Command8_Click();
    aoVivo_->FocaPrevia();
}

} // namespace quelvana
