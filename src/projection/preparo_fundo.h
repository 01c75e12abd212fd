#pragma once
// Theme backgrounds prepared off the user-interface thread: the picture decoded (at most the
// projection's size) and stretched over the theme's colour to the window's size, so that
// showing a new theme costs the window a pointer copy instead of tens of milliseconds.
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quelvana {

// What a picture file is now: its size and time (a file written again under the same name,
// as "Sobregravar" does, is another picture).
QString AssinaturaDoArquivo(const QString& arquivo);

struct FundoPreparado {
    QString arquivo;
    QSize janela;
    QColor cor;
    QImage figura;      // as decoded, for the layers that show the picture itself
    QImage esticada;    // the colour with the picture stretched over it, at the window's size
    QString assinatura; // of the file as it was read
    bool Serve(const QString& a, QSize j, QColor c) const {
        return a == arquivo && j == janela && c == cor && assinatura == AssinaturaDoArquivo(a);
    }
    // A picture that already has the window's size is its own stretched copy: counted once.
    qsizetype Bytes() const {
        return figura.sizeInBytes() +
               (esticada.cacheKey() == figura.cacheKey() ? 0 : esticada.sizeInBytes());
    }
};

// The colour with the picture stretched over it (the picture as it is when it already has the
// size).
QImage FiguraEsticada(const QImage& figura, QSize tamanho, QColor cor);
// Decodes and stretches; safe on any thread. A missing or broken picture gives a null figura.
FundoPreparado PreparaFundo(const QString& arquivo, QSize janela, QColor cor);

class PreparadorDeFundos final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreparadorDeFundos)
public:
    // Runs a preparation and gives its future: off the user-interface thread at the lowest
    // priority in the program; tests run it when they say.
    using Executor = std::function<QFuture<FundoPreparado>(std::function<FundoPreparado()>)>;
    static Executor EmSegundoPlanoBaixo();

    // `orcamento`: bytes the prepared backgrounds may hold together. The oldest go first; the
    // newest and the one on the projection stay even when they alone are over.
    explicit PreparadorDeFundos(qsizetype orcamento, QObject* pai = nullptr);
    PreparadorDeFundos(qsizetype orcamento, Executor executor, QObject* pai = nullptr);
    ~PreparadorDeFundos() override;

    // Starts preparing in the background, unless it is ready or under way.
    void Pede(const QString& arquivo, QSize janela, QColor cor);
    // The background when it was asked for (waiting for it when it is still under way).
    std::optional<FundoPreparado> Toma(const QString& arquivo, QSize janela, QColor cor);
    // True when Toma would not wait: prepared (or failed) already.
    bool Pronto(const QString& arquivo, QSize janela, QColor cor) const;
    // The background the projection shows now (an empty file name: none). The projection holds
    // it anyway: it is never let go for the budget (that would free nothing).
    void Mostrando(const QString& arquivo, QSize janela, QColor cor);
    // The bytes of every prepared background kept.
    qsizetype Bytes() const;

signals:
    // A preparation has finished (on this object's thread).
    void preparado();

private:
    void Guarda(FundoPreparado f);
    // Lets the oldest backgrounds go while they are over the budget.
    void Apara();
    bool Mostrado(const FundoPreparado& f) const {
        return !mostrado_.arquivo.isEmpty() &&
               f.Serve(mostrado_.arquivo, mostrado_.janela, mostrado_.cor);
    }
    struct EmAndamento {
        QString arquivo;
        QSize janela;
        QColor cor;
        QFuture<FundoPreparado> futuro;
        bool Serve(const QString& a, QSize j, QColor c) const {
            return a == arquivo && j == janela && c == cor;
        }
    };
    qsizetype orcamento_;
    Executor executor_;
    QList<FundoPreparado> prontos_; // most recent first
    QList<EmAndamento> andamento_;
    FundoPreparado mostrado_; // only its key
};

} // namespace quelvana
