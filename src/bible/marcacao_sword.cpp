#include "marcacao_sword.h"

#include <QStringView>

namespace quelvana {

namespace {

// Builds the plain text: runs of white space become one space, and a dropped piece (a note)
// between two letters leaves a space, so "God<note>…</note>created" reads "God created".
class Saida {
public:
    void Texto(QStringView t) {
        for (QChar c : t)
            Caractere(c);
    }
    void Caractere(QChar c) {
        if (c == u'\u00b6') return; // paragraph mark
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            espacoPendente_ = true;
            return;
        }
        if (!texto_.isEmpty() && (espacoPendente_ || (separaPendente_ && c.isLetterOrNumber() &&
                                                      texto_.back().isLetterOrNumber())))
            texto_ += u' ';
        espacoPendente_ = separaPendente_ = false;
        texto_ += c;
    }
    void Espaco() { espacoPendente_ = true; }
    void Separa() { separaPendente_ = true; }
    bool Vazio() const { return texto_.isEmpty(); }
    QString Resultado() const { return texto_; }

private:
    QString texto_;
    bool espacoPendente_ = false, separaPendente_ = false;
};

// "&amp;", "&#233;", "&#xE9;"; `fim` receives the position after the entity. A null character
// when `t` at `i` is no entity the renderer knows.
QChar Entidade(QStringView t, qsizetype i, qsizetype* fim) {
    const qsizetype pv = t.indexOf(u';', i + 1);
    if (pv < 0 || pv - i > 10) return {};
    const QStringView nome = t.sliced(i + 1, pv - i - 1);
    *fim = pv + 1;
    if (nome == u"amp") return u'&';
    if (nome == u"lt") return u'<';
    if (nome == u"gt") return u'>';
    if (nome == u"quot") return u'"';
    if (nome == u"apos") return u'\'';
    if (nome == u"nbsp") return u' ';
    if (nome.startsWith(u'#') && nome.size() > 1) {
        bool ok = false;
        const uint n = nome.startsWith(u"#x", Qt::CaseInsensitive) ? nome.sliced(2).toUInt(&ok, 16)
                                                                   : nome.sliced(1).toUInt(&ok);
        // Characters outside the basic plane, and controls, are left out.
        if (ok && n >= 0x20 && n < 0xd800) return QChar(char16_t(n));
        if (ok) return QChar(u' ');
    }
    return {};
}

// The value of attribute `nome` in a tag's text ("type=\"book\""), empty when absent.
QStringView Atributo(QStringView tag, QStringView nome) {
    qsizetype de = 0;
    while ((de = tag.indexOf(nome, de)) >= 0) {
        const qsizetype igual = de + nome.size();
        const bool inicioDeNome = de > 0 && tag[de - 1].isSpace();
        if (inicioDeNome && igual + 1 < tag.size() && tag[igual] == u'=' &&
            (tag[igual + 1] == u'"' || tag[igual + 1] == u'\'')) {
            const qsizetype fecha = tag.indexOf(tag[igual + 1], igual + 2);
            if (fecha < 0) return {};
            return tag.sliced(igual + 2, fecha - igual - 2);
        }
        de = igual;
    }
    return {};
}

// Elements whose whole content is no verse text.
bool DescartaConteudo(QStringView nome, QStringView tag, MarcacaoModulo m) {
    if (nome == u"note" || nome == u"title" || nome == u"rdg" || nome == u"figure" ||
        nome == u"head" || nome == u"catchWord")
        return true;
    if (m == MarcacaoModulo::Thml) {
        if (nome == u"scripRef") return true;
        if (nome == u"div") {
            const QStringView classe = Atributo(tag, u"class");
            return classe == u"sechead" || classe == u"title";
        }
    }
    return false;
}

// Where an entry leaves its verse: the end of a chapter or of a book, or the start of material
// a module appends after the last verse.
bool FimDoVersiculo(QStringView nome, QStringView tag) {
    if (nome == u"chapter") return !Atributo(tag, u"eID").isEmpty();
    if (nome != u"div") return false;
    const QStringView tipo = Atributo(tag, u"type");
    if (tipo == u"book" || tipo == u"bookGroup") return !Atributo(tag, u"eID").isEmpty();
    return tipo == u"glossary" || tipo == u"introduction" || tipo == u"preface" ||
           tipo == u"colophon" || tipo == u"appendix" || tipo == u"index";
}

// Elements that separate words (lines of poetry, line and paragraph breaks).
bool Separador(QStringView nome) {
    return nome == u"l" || nome == u"lg" || nome == u"lb" || nome == u"p" || nome == u"br" ||
           nome == u"div" || nome == u"item" || nome == u"list" || nome == u"pb";
}

QString Xml(QStringView t, MarcacaoModulo m) {
    Saida s;
    // While > 0, the content of an element in `descartando` is skipped.
    QString descartando;
    int profundidade = 0;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        const QChar c = t[i];
        if (c == u'<') {
            const qsizetype fecha = t.indexOf(u'>', i + 1);
            if (fecha < 0) break; // a tag cut off: the rest is markup, not text
            const QStringView tag = t.sliced(i + 1, fecha - i - 1);
            i = fecha + 1;
            if (tag.startsWith(u'!') || tag.startsWith(u'?')) continue;
            const bool final = tag.startsWith(u'/');
            const bool vazio = tag.endsWith(u'/');
            QStringView corpo = final ? tag.sliced(1) : tag;
            qsizetype fimNome = 0;
            while (fimNome < corpo.size() && !corpo[fimNome].isSpace() && corpo[fimNome] != u'/')
                ++fimNome;
            const QStringView nome = corpo.first(fimNome);
            if (profundidade > 0) {
                if (nome == descartando && !vazio) profundidade += final ? -1 : 1;
                if (profundidade == 0) s.Separa();
                continue;
            }
            if (!final && FimDoVersiculo(nome, tag) && !s.Vazio()) break;
            if (!final && !vazio && DescartaConteudo(nome, tag, m)) {
                descartando = nome.toString();
                profundidade = 1;
                continue;
            }
            if (Separador(nome)) s.Espaco();
            continue;
        }
        if (c == u'&') {
            qsizetype fim = i;
            const QChar e = Entidade(t, i, &fim);
            if (!e.isNull()) {
                if (profundidade == 0) s.Caractere(e);
                i = fim;
                continue;
            }
        }
        if (profundidade == 0) s.Caractere(c);
        ++i;
    }
    return s.Resultado();
}

// GBF: tags are "<" + capitals and digits + ">"; a footnote, a cross-reference or a title is a
// pair ("<RF>…<Rf>") whose content goes.
QString Gbf(QStringView t) {
    Saida s;
    QStringView descartaAte; // the closing tag awaited
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        if (t[i] == u'<') {
            const qsizetype fecha = t.indexOf(u'>', i + 1);
            if (fecha < 0) break;
            const QStringView tag = t.sliced(i + 1, fecha - i - 1);
            i = fecha + 1;
            if (!descartaAte.isEmpty()) {
                if (tag == descartaAte) {
                    descartaAte = {};
                    s.Separa();
                }
                continue;
            }
            if (tag == u"RF")
                descartaAte = u"Rf";
            else if (tag == u"RX")
                descartaAte = u"Rx";
            else if (tag == u"TS")
                descartaAte = u"Ts";
            else if (tag == u"TT")
                descartaAte = u"Tt";
            else if (tag == u"TH")
                descartaAte = u"Th";
            else if (tag == u"CL" || tag == u"CM" || tag == u"CG" || tag == u"CT")
                s.Espaco();
            continue;
        }
        if (descartaAte.isEmpty()) s.Caractere(t[i]);
        ++i;
    }
    return s.Resultado();
}

} // namespace

MarcacaoModulo MarcacaoDoModulo(const QString& sourceType) {
    const QString t = sourceType.trimmed();
    if (t.compare(QLatin1String("OSIS"), Qt::CaseInsensitive) == 0) return MarcacaoModulo::Osis;
    if (t.compare(QLatin1String("ThML"), Qt::CaseInsensitive) == 0) return MarcacaoModulo::Thml;
    if (t.compare(QLatin1String("GBF"), Qt::CaseInsensitive) == 0) return MarcacaoModulo::Gbf;
    return MarcacaoModulo::Simples;
}

QString TextoDoVersiculo(const QString& cru, MarcacaoModulo marcacao) {
    switch (marcacao) {
    case MarcacaoModulo::Osis:
    case MarcacaoModulo::Thml:
        return Xml(cru, marcacao);
    case MarcacaoModulo::Gbf:
        return Gbf(cru);
    case MarcacaoModulo::Simples:
        break;
    }
    Saida s;
    s.Texto(cru);
    return s.Resultado();
}

} // namespace quelvana
