/*
 * Runs the song library beside the projection: searching, choosing, showing, editing, deleting and
 * importing songs. Typed text goes from Text1 through Text1_Change and TimerFind to busca_, whose
 * results come back through MostraEntradas into ListMusicas; the current row then gives the file
 * that the signals carry out. Results may arrive later than the call that asked for them, so work
 * that needs the new list is handed to QuandoListar and waits in depoisDaLista_. Carrega makes the
 * cache and the search, and must run before anything that searches, lists folders or warms the
 * cache.
 */
#include "PainelBiblioteca.h"

#include "controles/RotuloClicavel.h"
#include "library/busca.h"
#include "library/cache_letras.h"
#include "library/importa_hinario.h"
#include "library/importa_musicas.h"
#include "songs/FrmEditar.h"
#include "songs/letra.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/relogio.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <optional>

namespace quelvana {

PainelBiblioteca::PainelBiblioteca(EstadoPrograma& estado, EstadoMusica& musica, Dialogos& dialogos,
                                   std::function<ProjecaoDoEditor()> projecao, QWidget* pai)
    : QWidget(pai), estado_(estado), musica_(musica), dialogos_(dialogos),
      projecao_(std::move(projecao)) {
    setObjectName(QStringLiteral("PicLouvor"));
    setFixedSize(kTamanho);
    auto* rotulo = new QLabel(QStringLiteral("Digite o nome ou um trecho da música:"), this);
    rotulo->setGeometry(0, 0, 356, 22);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(0, 24, 356, 28);
    Text1->setToolTip(QStringLiteral(
        "h301: hino 301 da Harpa · c12: hino 12 do Cantor · h:texto: busca na Harpa"));
    // Sends the field's keys through eventFilter first, which takes Enter and Down before the line
    // edit sees them.
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &PainelBiblioteca::Text1_Change);
    TimerFind = new QTimer(this);
    TimerFind->setObjectName(QStringLiteral("TimerFind"));
    connect(TimerFind, &QTimer::timeout, this, &PainelBiblioteca::TimerFind_Timer);
    ListMusicas = new ListaDasMusicas(this);
    ListMusicas->setObjectName(QStringLiteral("ListMusicas"));
    ListMusicas->setGeometry(0, 58, 356, 404);
    ListMusicas->installEventFilter(this);
    connect(ListMusicas, &ListaDasMusicas::duploClique, this, [this] { ListMusicas_DblClick(); });
    // Tied to the current row and not to the mouse, so a row set by the keys or by setCurrentRow
    // also ends in ListMusicas_Click.
    connect(ListMusicas, &ListaDasMusicas::linhaAtualMudou, this, [this] { ListMusicas_Click(); });
    Label4 = new QLabel(QStringLiteral("-"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setTextFormat(Qt::PlainText); // a file name: never markup
    Label4->setGeometry(0, 466, 250, 20);

    auto botao = [this](const QString& texto, const char* nome, QRect g) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(g);
        return b;
    };
    connect(botao(QStringLiteral("Exibir na tela"), "Command8", QRect(0, 490, 176, 30)),
            &QPushButton::clicked, this, &PainelBiblioteca::Command8_Click);
    connect(botao(QStringLiteral("Por na Lista"), "Command2", QRect(182, 490, 174, 30)),
            &QPushButton::clicked, this, &PainelBiblioteca::Command2_Click);
    connect(botao(QStringLiteral("Adicionar Música"), "Command9", QRect(0, 526, 140, 30)),
            &QPushButton::clicked, this, &PainelBiblioteca::Command9_Click);
    connect(botao(QStringLiteral("Editar"), "Command7", QRect(146, 526, 100, 30)),
            &QPushButton::clicked, this, &PainelBiblioteca::Command7_Click);
    connect(botao(QStringLiteral("Excluir"), "Command6", QRect(252, 526, 104, 30)),
            &QPushButton::clicked, this, &PainelBiblioteca::Command6_Click);
    auto* Label23 =
        new RotuloClicavel(QStringLiteral("<u>(Hinários)</u>"), QStringLiteral("Label23"), this);
    Label23->setGeometry(256, 466, 100, 20);
    Label23->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(Label23, &RotuloClicavel::clicado, this, &PainelBiblioteca::Label23_Click);

    mnArquivo = new QMenu(this);
    mnArquivo->setObjectName(QStringLiteral("mnArquivo"));
    mnArquivo->addAction(QStringLiteral("Puxar letra da internet"), this,
                         &PainelBiblioteca::PuxaLetra);
    mnArquivo->addAction(QStringLiteral("Digitar ou colar a letra manualmente"), this,
                         &PainelBiblioteca::AddLetra);
    mnArquivo->addSeparator();
    mnArquivo->addAction(QStringLiteral("Importar hinário de um arquivo de texto…"), this,
                         &PainelBiblioteca::ImportaHinario);
    mnArquivo->addAction(
        QStringLiteral(
            "Importar músicas de outro programa (OpenLyrics, OpenSong, ChordPro, texto)…"),
        this, [this] { ImportaMusicas(false); });
    mnArquivo->addAction(QStringLiteral("Importar uma pasta de músicas de outro programa…"), this,
                         [this] { ImportaMusicas(true); });
    // AbreEditor starts the editor through this function object. open() returns at once, so code
    // after the call runs while the editor is still up; the result is taken from the dialog's
    // finished signal.
    ExecutaEditor = [](FrmEditar& e) { e.open(); };

    MnListMusicas = new QMenu(this);
    MnListMusicas->setObjectName(QStringLiteral("MnListMusicas"));
    MnListMusicas->addAction(QStringLiteral("Exibir"), this,
                             &PainelBiblioteca::ListMusicas_DblClick);
    MnListMusicas->addSeparator();
    MnListMusicas->addAction(QStringLiteral("Adicionar a lista para exibição"), this,
                             &PainelBiblioteca::Command2_Click);
    MnListMusicas->addSeparator();
    MnListMusicas->addAction(QStringLiteral("Editar"), this, &PainelBiblioteca::Command7_Click);
    MnListMusicas->addAction(QStringLiteral("Excluir"), this, &PainelBiblioteca::Command6_Click);
    ListMusicas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListMusicas, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu's actions work on the current row, so the row under the pointer is made current
        // before the menu opens. Where LinhaEm finds no row, no menu appears. The point is in
        // viewport coordinates, hence the mapping from the viewport and not from the list itself.
        if (const int linha = ListMusicas->LinhaEm(p); linha >= 0) {
            ListMusicas->setCurrentRow(linha);
            MnListMusicas->popup(ListMusicas->viewport()->mapToGlobal(p));
        }
    });

    // Made after ListMusicas, so it is stacked above it: it covers heights 372 to 450 of a list
    // that spans 58 to 462. It stays hidden until MostraDicaExibir, and a click hides it again.
    auto* dica = new RotuloClicavel(
        QStringLiteral("<b>Para exibir:</b><br>selecione a música na lista e clique em "
                       "\"Exibir\" (ou dê um duplo clique nela)."),
        QStringLiteral("PicAviso2"), this);
    dica->setWordWrap(true);
    dica->setGeometry(0, 372, 356, 78);
    dica->setToolTip(QStringLiteral("Clique para fechar"));
    connect(dica, &RotuloClicavel::clicado, dica, &QWidget::hide);
    dica->hide();
    PicAviso2 = dica;
    pasta_ = CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Musicas"));
}

PainelBiblioteca::~PainelBiblioteca() = default;

// Works out the songs folder again from the program folder as it stands now, then builds the
// search on top of the cache. The cache comes first because the search is handed a reference to
// it.
void PainelBiblioteca::Carrega() {
    pasta_ = CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Musicas"));
    // The lyrics are kept between runs in the user's cache folder.
    cache_ = std::make_unique<CacheLetras>(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    busca_ = std::make_unique<BuscaBiblioteca>(estado_.PastaPrograma, *cache_);
    // From here on the search reports a changed list by itself; MostraEntradas may therefore run
    // several times for one search, with partial results before the last ones.
    busca_->AoMudarLista([this] { MostraEntradas(); });
}

void PainelBiblioteca::ListaPastas() {
    for (const QString& p : {busca_->PastaMusicas(), busca_->PastaHarpa(), busca_->PastaCantor()})
        cache_->Lista(p);
}

// Shows the starting list, then warms the cache in the background. An interval of 0 makes the
// timer fire whenever the event loop has dealt with what was pending, until AqueceBiblioteca stops
// it.
void PainelBiblioteca::ComecaAquecimento() {
    busca_->ListaDaPartida();
    aquecimento_ = new QTimer(this);
    aquecimento_->setObjectName(QStringLiteral("aquecimento"));
    connect(aquecimento_, &QTimer::timeout, this, &PainelBiblioteca::AqueceBiblioteca);
    aquecimento_->start(0);
}

// Returning true keeps the key from the control. Other keys and events go on to
// QWidget::eventFilter and reach the control as usual.
bool PainelBiblioteca::eventFilter(QObject* o, QEvent* e) {
    if (o == Text1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter in the search field shows the song chosen in the list, or the first one
            // found, as a double click does, once the search of what was typed is listed.
            QuandoListar([this] {
                if (ListMusicas->count() == 0) return;
                if (!ListMusicas->TemAtual()) ListMusicas->setCurrentRow(0);
                ListMusicas_DblClick();
            });
            return true;
        }
    }
    if (o == Text1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
        // Down in the search field goes to the first song of the list.
        if (ListMusicas->count() > 0) {
            ListMusicas->setCurrentRow(0);
            ListMusicas->setFocus();
        }
        return true;
    }
    if (o == ListMusicas && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Without a current row, Enter is left to the list's own handling.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ListMusicas->TemAtual()) {
            ListMusicas_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool PainelBiblioteca::ListaTemFoco() const {
    return QApplication::focusWidget() == ListMusicas;
}

void PainelBiblioteca::FocaBusca() {
    Text1->setFocus();
}

void PainelBiblioteca::MostraDicaExibir() {
    PicAviso2->show();
}

void PainelBiblioteca::EscondeDicaExibir() {
    PicAviso2->hide();
}

void PainelBiblioteca::Command9_Click() {
    mnArquivo->popup(QCursor::pos());
}

void PainelBiblioteca::Command2_Click() {
    if (!ListMusicas->TemAtual()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione o nome da música que deseja adicionar na lista"));
        return;
    }
    emit porNaLista(ListMusicas->TextoAtual());
}

// Shows an entry of the event list by way of the library: the search is changed if the entry asks
// for it, the entry is selected in the results, and Command8_Click shows it as the button would.
void PainelBiblioteca::MostraDaLista(const ComoMostrar& c, const QString& entrada) {
    busca_->SetBuscaImediata(true);
    if (c.mudaBusca) {
        // setText with the text already there emits no textChanged, so the search has to be
        // started by hand; with a different text the signal calls Text1_Change.
        if (Text1->text() == c.busca)
            Text1_Change();
        else
            Text1->setText(c.busca);
    }
    // Needed when mudaBusca is false: no search has used up the flag, and it would otherwise make
    // the next typed letter search without its delay.
    busca_->SetBuscaImediata(false);
    // Shown once the list holds the search's results.
    QuandoListar([this, entrada] {
        // With the entry not found, the selection is dropped, so that Command8_Click answers with
        // its message instead of showing whatever song was current.
        if (!SelecionaNaLista(entrada)) ListMusicas->setCurrentRow(-1);
        Command8_Click();
    });
}

// Lists the library with an empty search and selects the new song. clear() may already have
// started the delay through textChanged; the direct call with the flag set replaces that by a
// search at once, and also covers a field that was already empty.
void PainelBiblioteca::MusicaAdicionada(const QString& nome) {
    Text1->clear();
    busca_->SetBuscaImediata(true);
    Text1_Change();
    QuandoListar([this, nome] { SelecionaNaLista(nome); });
}

void PainelBiblioteca::SelecionaSeListada(const QString& nome) {
    if (const int linha = ListMusicas->Procura(nome, Qt::CaseInsensitive); linha >= 0)
        ListMusicas->setCurrentRow(linha);
}

// Works on the list as it stands: a song that is not among its rows is not searched for, and
// nothing opens.
void PainelBiblioteca::EditaMusica(const QString& arquivo) {
    if (SelecionaNaLista(NomeDaMusica(arquivo))) Command7_Click();
}

void PainelBiblioteca::ExibeTodas(bool MedindoTempo) {
    busca_->ExibeTodas(MedindoTempo);
}

// Copies the search's entries into the list and takes over their folder, so that names and folder
// belong together when ArquivoSelecionado joins them. The list counts as final when no search is
// running and no typed text is still waiting on TimerFind; until then the queued work stays
// queued.
void PainelBiblioteca::MostraEntradas() {
    ListMusicas->Define(busca_->Entradas());
    pasta_ = busca_->PastaAtual();
    const bool final = !busca_->BuscaEmCurso() && !TimerFind->isActive();
    // The notice needs a final, empty list and a text that is more than blanks. While results may
    // still come, or with the field blank, an empty string takes the notice away.
    ListMusicas->DefineAviso(
        final && ListMusicas->count() == 0 && !Text1->text().trimmed().isEmpty() ? kNadaEncontrado
                                                                                 : QString());
    if (!final) return;
    // The queue is emptied before its functions run, so one that starts a new search and calls
    // QuandoListar adds to a fresh queue, not to the one being walked through.
    for (const auto& f : std::exchange(depoisDaLista_, {}))
        f();
}

// Runs f now if the list is up to date, otherwise once it is. Start the new search before calling
// this: it is the running search or the active timer that marks the list as out of date. After a
// call to Text1_Change, f sees the results of that search and not the old rows.
void PainelBiblioteca::QuandoListar(std::function<void()> f) {
    if (busca_->BuscaEmCurso() || TimerFind->isActive())
        depoisDaLista_.push_back(std::move(f));
    else
        f();
}

void PainelBiblioteca::Text1_Change() {
    // A search still running is dropped; the new text is searched at once in its place.
    const bool emCurso = busca_->BuscaEmCurso();
    // The state was read just above because cancelling would lose it.
    busca_->CancelaBusca();
    if (emCurso || busca_->BuscaImediata()) {
        TimerFind_Timer();
    } else {
        // Each further key restarts the wait, so a word typed quickly is searched once,
        // AtrasoBusca after its last letter.
        TimerFind->stop();
        TimerFind->setInterval(busca_->AtrasoBusca());
        TimerFind->start();
    }
    // The flag holds for one change of text: whoever wants a search at once sets it just before,
    // and typing afterwards has its delay again.
    busca_->SetBuscaImediata(false);
}

// Reached from the timer and also straight from Text1_Change. The timer is stopped first in both
// cases, as an active one would make MostraEntradas treat the results as not final. If
// MostraEntradas has already run the queued work during the search, the queue is empty here and
// nothing runs twice.
void PainelBiblioteca::TimerFind_Timer() {
    TimerFind->stop();
    busca_->TimerFind_Timer(Text1->text());
    // Listed at once (a hymn number, the whole library, nothing to refine): what waited on
    // the list goes on now.
    if (!busca_->BuscaEmCurso())
        for (const auto& f : std::exchange(depoisDaLista_, {}))
            f();
}

// The list holds bare names, so the path is put together from the current folder, the name and
// ".txt". With no row chosen the result is an empty string.
QString PainelBiblioteca::ArquivoSelecionado() const {
    return ListMusicas->TemAtual()
               ? ArquivoNaPasta(PastaAtual(), ListMusicas->TextoAtual() + QStringLiteral(".txt"))
               : QString();
}

void PainelBiblioteca::ListMusicas_DblClick() {
    if (!ListMusicas->TemAtual()) return;
    emit exibe(ArquivoSelecionado());
}

void PainelBiblioteca::ListMusicas_Click() {
    // The current row may also have been cleared, as MostraDaLista does with -1; the label then
    // keeps its last name and no signal goes out.
    if (!ListMusicas->TemAtual()) return;
    Label4->setText(ListMusicas->TextoAtual());
    emit selecionada(ArquivoSelecionado());
}

void PainelBiblioteca::Command8_Click() {
    if (!ListMusicas->TemAtual()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da música que deseja exibir"));
        return;
    }
    ListMusicas_DblClick();
}

void PainelBiblioteca::AqueceBiblioteca() {
    // One slice per turn of the event loop, so keys and drawings wait at most one slice.
    constexpr int kFatiaMs = 6;
    const QDeadlineTimer prazo(kFatiaMs);
    // The three folders share one deadline. When it runs out, AqueceAte returns false and the
    // timer stays active, so the next turn goes through the folders again from the first. Once the
    // three report done, the timer stops and the search delay is measured on the warmed cache.
    for (const QString& p : {busca_->PastaMusicas(), busca_->PastaHarpa(), busca_->PastaCantor()})
        if (!cache_->AqueceAte(p, prazo)) return;
    aquecimento_->stop();
    busca_->MedeAtrasoBusca();
}

void PainelBiblioteca::PuxaLetra() {
    // What the operator searched for and the library lacks is what to look for.
    emit buscaNaInternet(ListMusicas->count() == 0 ? Text1->text() : QString());
}

// Takes over the editor: it is deleted after it closes, whatever the outcome. `depois` gets the
// path of the saved song and is not called when the result is "Cancelar".
void PainelBiblioteca::AbreEditor(FrmEditar* e, std::function<void(const QString&)> depois) {
    // Opened, not run in a loop of its own: what it did is taken in once it closes.
    connect(e, &QDialog::finished, this, [e, depois = std::move(depois)] {
        // deleteLater and not delete, since the dialog is still in the middle of emitting
        // finished; this also keeps its result readable on the next line.
        e->deleteLater();
        if (e->ResultadoEditor() != u"Cancelar") depois(e->ResultadoEditor());
    });
    ExecutaEditor(*e);
}

void PainelBiblioteca::AddLetra() {
    auto* e = new FrmEditar(projecao_(), dialogos_, this);
    // The mode and folder are set before Form_Load, as in Command7_Click, where the text is filled
    // in before it too.
    e->Edita(ModoEditor::Adicionar, PastaAtual());
    e->Form_Load();
    AbreEditor(e, [this](const QString& resultado) {
        busca_->SetBuscaImediata(true);
        Text1_Change();
        const QString nome = NomeDaMusica(resultado);
        QuandoListar([this, nome] { SelecionaNaLista(nome); });
    });
}

// Gives false and leaves the selection as it was when the name is not listed, so callers can
// choose what to do then.
bool PainelBiblioteca::SelecionaNaLista(const QString& entrada) {
    const int linha = ListMusicas->Procura(entrada);
    if (linha < 0) return false;
    ListMusicas->setCurrentRow(linha);
    return true;
}

// Opens the chosen song in the editor and, after saving, brings the list and the projection into
// line with the result. The path and the text from before are captured by value, because the row,
// the folder and the file may all be different by the time the editor closes.
void PainelBiblioteca::Command7_Click() {
    if (!ListMusicas->TemAtual()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da música que deseja editar"));
        return;
    }
    const QString caminho = ArquivoSelecionado();
    if (!ArquivoExiste(caminho)) {
        dialogos_.Mensagem(QStringLiteral("O arquivo não existe"));
        return;
    }
    const TituloCantor tc = TituloECantorParaEdicao(ListMusicas->TextoAtual());
    const QString antes = LeArquivoLetra(caminho, estado_.PastaPrograma);
    auto* e = new FrmEditar(projecao_(), dialogos_, this);
    e->Edita(ModoEditor::Editar, PastaAtual(), caminho);
    e->Preenche(tc.titulo, tc.cantor, antes);
    e->Form_Load();
    AbreEditor(e, [this, caminho, antes](const QString& resultado) {
        if (resultado != caminho) {
            // A new name: the whole library listed, the song selected under it.
            busca_->SetBuscaImediata(true);
            // Clearing a filled field already searches through textChanged; the call after it
            // covers a field that was empty. Either way QuandoListar waits for whatever search is
            // then pending.
            Text1->clear();
            Text1_Change();
            const QString nome = NomeDaMusica(resultado);
            QuandoListar([this, nome] { SelecionaNaLista(nome); });
        }
        // The song on the projection was edited: shown again, on the same stanza (what is on
        // screen is read now, as it may have changed while the editor was open).
        if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0 &&
            LeArquivoLetra(resultado, estado_.PastaPrograma) != antes) {
            // Both paths move to the saved file before the signal, so that its receivers find the
            // new name. If "A.txt" is on screen and is saved as "B.txt" with new words, both
            // fields hold "B.txt" when musicaNaTelaEditada goes out.
            musica_.ArquivoAtual = resultado;
            musica_.MusicaAtual = resultado;
            emit musicaNaTelaEditada();
        } else if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0) {
            musica_.ArquivoAtual = musica_.MusicaAtual = resultado;
        }
    });
}

// Deletes the chosen song's file after a question, then takes its name out of the list and
// searches again. Refusing the question or failing to remove the file leaves the list and the
// projection alone.
void PainelBiblioteca::Command6_Click() {
    if (!ListMusicas->TemAtual()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da música que deseja excluir"));
        return;
    }
    // What is deleted is decided before the question: while it is up, the delayed search may
    // fill the list again.
    const QString entrada = ListMusicas->TextoAtual();
    const QString caminho = ArquivoSelecionado();
    if (!dialogos_.Pergunta(QStringLiteral("Deseja realmente excluir '") + entrada +
                            QStringLiteral("' ?")))
        return;
    // A file that is already gone is no error: the removal is skipped and the name still leaves
    // the list.
    if (ArquivoExiste(caminho) && !QFile::remove(caminho)) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível excluir o arquivo."),
                           IconeMensagem::Erro);
        return;
    }
    // The song on the projection stays shown until the next one; it is not read again.
    if (musica_.MusicaAtual.compare(caminho, Qt::CaseInsensitive) == 0) musica_.MusicaAtual.clear();
    // Repeats until Procura finds no more, so a name listed twice loses both rows. Done before the
    // new search, whose results may come later, so the deleted song can't be chosen meanwhile.
    for (int linha = ListMusicas->Procura(entrada); linha >= 0;
         linha = ListMusicas->Procura(entrada))
        ListMusicas->Remove(linha);
    busca_->SetBuscaImediata(true);
    Text1_Change();
    if (ListMusicas->count() == 0) Label4->setText(QStringLiteral("Nenhum item selecionado"));
}

void PainelBiblioteca::Label23_Click() {
    dialogos_.Mensagem(QStringLiteral(
        "Para hinos da Harpa, digite h + o número, ex: h301\r\n\r\nSe a sua igreja não for uma "
        "'Assembléia de Deus no Brasil' é recomendado obter permissão para uso da Harpa"));
}

void PainelBiblioteca::ImportaHinario() {
    const QString origem = dialogos_.EscolheArquivo(
        QStringLiteral("Hinário em um arquivo de texto (importado para a pasta Cantor)"),
        QStringLiteral("Textos (*.txt *.TXT);;Todos os arquivos (*)"));
    if (origem.isEmpty()) return;
    const QString destino = busca_->PastaCantor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function.
    const ResultadoHinario r = quelvana::ImportaHinario(origem, destino);
    QApplication::restoreOverrideCursor();
    if (!r.lido) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível ler o arquivo."), IconeMensagem::Aviso);
        return;
    }
    // Zero hymns with failures is not "nothing found": that case goes on to the summary, which
    // names the hymns that could not be written.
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
    // The search in the field is run again, so that imported hymns it matches appear.
    busca_->SetBuscaImediata(true);
    Text1_Change();
}

// `pasta` chooses between a whole folder and single files. The songs go into the folder the list
// is showing; cancelling either dialog ends the import before anything is written.
void PainelBiblioteca::ImportaMusicas(bool pasta) {
    QStringList arquivos;
    if (pasta) {
        const QString origem = dialogos_.EscolhePasta(
            QStringLiteral("Pasta com músicas (OpenLyrics, OpenSong, ChordPro ou texto)"));
        if (origem.isEmpty()) return;
        arquivos = ArquivosDeMusicas(origem);
    } else {
        arquivos = dialogos_.EscolheArquivos(
            QStringLiteral("Músicas de outro programa (OpenLyrics, OpenSong, ChordPro ou texto)"),
            QStringLiteral("Músicas (*.xml *.XML *.cho *.chordpro *.chopro *.crd *.pro *.txt "
                           "*.TXT);;OpenSong (*);;Todos os arquivos (*)"));
        if (arquivos.isEmpty()) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A folder of songs the library already has would ask once per file: "todas" answers for
    // the rest of this import.
    std::optional<bool> paraTodas;
    const ResumoImportacao r =
        quelvana::ImportaMusicas(arquivos, PastaAtual(), [this, &paraTodas](const QString& nome) {
            // Tests whether an answer for the rest exists, not what it is: a stored false also
            // returns here, and keeps the existing song without asking.
            if (paraTodas) return *paraTodas;
            // The wait cursor is lifted for the question and put back after it, so that exactly
            // one override is left for the restore that follows the import.
            QApplication::restoreOverrideCursor();
            const int e =
                dialogos_.Escolha(QStringLiteral("Já existe uma música chamada '%1'.\r\n\r\n"
                                                 "Deseja substituí-la por esta?")
                                      .arg(nome),
                                  kRespostasSubstituir);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Answers 0 and 2 replace the song, and anything else keeps it; 2 and 3 also settle
            // the files still to come. With 3, paraTodas becomes false and this call returns
            // false; with 1, the next clash asks again.
            if (e == 2 || e == 3) paraTodas = e == 2;
            return e == 0 || e == 2;
        });
    QApplication::restoreOverrideCursor();
    dialogos_.Mensagem(TextoDoResumo(r), IconeMensagem::Informacao);
    busca_->SetBuscaImediata(true);
    Text1_Change();
    // Selects the first song brought in once the list is ready. If the text in the search field
    // doesn't match it, it isn't listed and the selection stays as it is.
    if (!r.importadas.isEmpty()) {
        const QString primeira = r.importadas.first();
        QuandoListar([this, primeira] { SelecionaNaLista(primeira); });
    }
}

} // namespace quelvana
