#pragma once
// The gallery's grid: one cell per picture of a folder, five to a row, in the order their
// thumbnails were made (oldest first), each showing its thumbnail (or, without one, the picture
// itself) stretched into the cell. Only the cells on screen are drawn; their pictures are read
// off the user-interface thread, a few at a time, into a bounded cache, so a folder of a
// thousand pictures opens and scrolls at once.
#include <QAbstractScrollArea>
#include <QCache>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QStringList>

#include <functional>

namespace quelvana {

// The sort key of a picture: its (thumbnail's) modification time as "YYYY-MM-DD-h-m" (hour and
// minute without leading zeros), " (-) ", the file name. Keys sort as text, ignoring case.
QString ChaveDaFigura(const QDateTime& quando, const QString& nome);

// Cell k (from 1) of a grid `largura` pixels wide: width = largura / 6 and height = 0.75 x
// width (both rounded halves to even), 10 pixels apart and from the edges, five to a row.
QRect GeometriaDaCelula(int k, int largura);

// Reads the picture at `endereco` and hands it, on the user-interface thread, to `pronta` (a
// null image when it cannot be read). The grid never asks more than a few at a time.
using LeitorDeFiguras =
    std::function<void(const QString& endereco, std::function<void(const QImage&)> pronta)>;

// An entry of a grid that shows a list instead of a folder: what its clicks report, and where
// its picture is read from.
struct ItemDaGrade {
    QString nome;
    QString figura;
};

class cExibeMiniaturas final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit cExibeMiniaturas(QWidget* pai = nullptr);
    ~cExibeMiniaturas() override;

    // The pictures' folder, and the file patterns separated by ";" (default "*.jpg;*.png;*.bmp",
    // matched without regard to case).
    void SetPath(const QString& pasta) { path_ = pasta; }
    QString Path() const { return path_; }
    void SetPattern(const QString& padroes) { pattern_ = padroes; }
    QString Pattern() const { return pattern_; }
    void SetCordeFundo(const QColor& c);
    void SetBorda(bool sim);

    // Re-reads the folder and shows the grid from the top, nothing selected.
    void carregaImagens();
    void carregaImagensPorData();
    // Shows these entries, in this order, instead of a folder (from the top, nothing selected);
    // clicks then report an entry's name as it is, and the arrow keys only select (Enter
    // reports a double click).
    void MostraLista(const QList<ItemDaGrade>& itens);
    // How the pictures are read; by default from files, off the user-interface thread.
    void UsaLeitor(LeitorDeFiguras leitor) { leitor_ = std::move(leitor); }

    int Quantidade() const { return entradas_.size(); }
    // Full path of the selected picture, "" when none.
    QString ItemSelecionado() const;
    int IndiceSelecionado() const { return selecionado_; }
    // File name of entry `index` (from 1), "" outside the list.
    QString nomeArquivo(int index) const;
    // Scrolls by `tanto` pixels within the range.
    void MoveScroll(int tanto);
    int PosicaoScroll() const;
    // Selects entry `index` (0: none) and brings it into view.
    void Seleciona(int index);
    // The cell of entry `index` on the viewport now.
    QRect RetanguloNaTela(int index) const;
    // How many pictures are waiting to be read, and how many are in the cache (for tests and
    // the benchmark).
    int Pendentes() const { return pedidos_.size(); }
    bool Carregada(int index) const { return cache_.contains(index); }

signals:
    void Clique(const QString& urlimagem, int index);
    void CliqueDuplo(const QString& urlimagem, int index);
    void CliqueDireito(const QString& urlimagem, Qt::MouseButton botao, int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Entrada {
        QString chave;
        QString nome;
        QString caminhoFigura; // the thumbnail when there is one, else the picture
    };
    int IndiceEm(QPoint naTela) const;
    void AjustaScroll();
    void PedeVisiveis();
    void LeMiniatura(int index);
    void Lida(quint64 geracao, int index, const QImage& img);

    void Recomeca();

    LeitorDeFiguras leitor_;
    bool lista_ = false;
    QString path_;
    QString pattern_ = QStringLiteral("*.jpg;*.png;*.bmp");
    QList<Entrada> entradas_;
    int selecionado_ = 0;
    QColor fundo_ = QColor(0x20, 0x20, 0x20);
    QCache<int, QImage> cache_;
    QSet<int> pedidos_;   // being read now
    QList<int> fila_;     // waiting for a free reader
    quint64 geracao_ = 0; // a reload forgets the readings of the old list
    bool pressionadoDireito_ = false;
};

} // namespace quelvana
