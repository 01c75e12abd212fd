#pragma once
// A text block of the projection: an auto-sizing, single-font, transparent label. Its width and
// height follow its caption and font at once.
#include "medida_texto.h"

#include <QColor>

namespace quelvana {

// How projected text lines up. The stored setting keeps 1 for left and 2 for centred.
enum class Alinhamento { Esquerda, Centro };
inline Alinhamento AlinhamentoGravado(int valor) {
    return valor == 2 ? Alinhamento::Centro : Alinhamento::Esquerda;
}
inline int ValorGravado(Alinhamento a) {
    return a == Alinhamento::Centro ? 2 : 1;
}

class BlocoTexto {
public:
    explicit BlocoTexto(QString nome, Superficie superficie = Superficie::Projecao)
        : nome_(std::move(nome)), superficie_(superficie) {}

    const QString& Nome() const { return nome_; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c) {
        caption_ = c;
        medido_ = false;
    }
    const QString& FontName() const { return fonte_; }
    double FontSize() const { return tamanho_; }
    bool FontBold() const { return negrito_; }
    void SetFonte(const QString& nome, double tamanho, bool negrito) {
        fonte_ = nome;
        tamanho_ = tamanho;
        negrito_ = negrito;
        medido_ = false;
    }
    void SetFontSize(double tamanho) {
        tamanho_ = tamanho;
        medido_ = false;
    }
    QColor ForeColor() const { return cor_; }
    void SetForeColor(QColor c) { cor_ = c; }
    Alinhamento Alignment() const { return alinhamento_; }
    void SetAlignment(Alinhamento a) { alinhamento_ = a; }
    double Left() const { return left_; }
    double Top() const { return top_; }
    void Move(double left, double top) {
        left_ = left;
        top_ = top;
    }
    double Width() const {
        Mede();
        return largura_;
    }
    double Height() const {
        Mede();
        return altura_;
    }
    bool Visible() const { return visivel_; }
    void SetVisible(bool v) { visivel_ = v; }

    // Draws the block at its place (transparently, in pixels) on a painter whose device has `dpi`.
    void Desenha(QPainter& p, double dpi = 96.0) const;

private:
    // Measured when the size is asked for, not at each setter: a caption and a font set one
    // after the other would otherwise measure the old caption at the new size for nothing.
    void Mede() const {
        if (medido_) return;
        medido_ = true;
        const MedidaTexto m = MedeTexto(superficie_, caption_, fonte_, tamanho_, negrito_);
        largura_ = m.largura;
        altura_ = m.altura;
    }

    QString nome_;
    Superficie superficie_;
    QString caption_;
    QString fonte_ = QStringLiteral("Arial");
    double tamanho_ = 72;
    bool negrito_ = true;
    QColor cor_ = Qt::white;
    Alinhamento alinhamento_ = Alinhamento::Centro;
    double left_ = 0, top_ = 0;
    mutable double largura_ = 0, altura_ = 0;
    mutable bool medido_ = false;
    bool visivel_ = false;
};

} // namespace quelvana
