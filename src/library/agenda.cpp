/*
 * Converts the event list between its file and a list of entries, and decides from an entry's text
 * whether it opens a passage or a song search. Reading tries marked UTF-16 first, then the general
 * text reader, and moves the file aside when neither accepts it. DecideComoMostrar touches no disk
 * itself: it asks the caller's `existe`.
 */
#include "agenda.h"

#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace quelvana {

namespace {
constexpr qint64 kMaiorAgenda = 4 * 1024 * 1024;

// UTF-16 text with its byte-order mark (a list saved by another editor); "" when it is not.
bool LeUtf16(const QByteArray& bytes, QString& texto) {
    // UTF-16 units take two bytes, so an odd length cannot be valid. A file holding just the mark
    // passes and gives an empty list.
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    QStringDecoder::Encoding e;
    if (b0 == 0xFF && b1 == 0xFE)
        e = QStringDecoder::Utf16LE;
    else if (b0 == 0xFE && b1 == 0xFF)
        e = QStringDecoder::Utf16BE;
    else
        return false;
    QStringDecoder d(e, QStringDecoder::Flag::Stateless);
    texto = d.decode(bytes.sliced(2));
    // A NUL character means binary content that merely happens to begin like a mark.
    return !d.hasError() && !texto.contains(QChar(0));
}
} // namespace

AgendaLida LeAgenda(const QString& arquivo) {
    AgendaLida r;
    QFile f(arquivo);
    if (!f.exists()) return r;
    QString texto;
    bool legivel = false;
    if (f.open(QIODevice::ReadOnly) && f.size() <= kMaiorAgenda) {
        legivel = LeUtf16(f.readAll(), texto);
        f.close();
        if (!legivel) {
            const TextoLido t = LeTexto(arquivo, kMaiorAgenda);
            legivel = t.ok && t.inteiro && !t.binario;
            texto = t.texto;
        }
    }
    // The file must be closed before the rename below, since Windows refuses to rename a file that
    // is open this way.
    f.close();
    if (!legivel) {
        // Never written over: kept beside under a free name, the list starts empty.
        const QFileInfo info(arquivo);
        // For "agenda.dat" the name asked for is "agenda danificada.dat".
        const QString destino =
            NomeLivre(info.absolutePath(),
                      info.completeBaseName() + QStringLiteral(" danificada.") + info.suffix());
        if (QFile::rename(arquivo, destino)) r.movidoPara = destino;
        return r;
    }
    // Trimming serves the blank test alone; a kept entry retains its own spaces.
    for (const QString& l : DivideLinhas(texto))
        if (!l.trimmed().isEmpty()) r.entradas.append(l);
    return r;
}

QString MensagemAgendaMovida(const QString& movidoPara) {
    return QStringLiteral("O arquivo da lista de eventos não pôde ser lido (está danificado ou "
                          "não é um arquivo de texto). Ele foi guardado como \"%1\" e a lista "
                          "começa vazia.")
        .arg(QDir::toNativeSeparators(movidoPara));
}

bool GravaAgenda(const QString& arquivo, const QStringList& entradas) {
    QString texto;
    for (const QString& e : entradas)
        texto += e + QStringLiteral("\r\n");
    return GravaTexto(arquivo, texto, CodificacaoParaNovo(texto));
}

ComoMostrar DecideComoMostrar(const QString& entrada,
                              const std::function<bool(const QString&)>& existe) {
    ComoMostrar c;
    if (entrada.left(7) == u"Bíblia:") {
        c.biblia = true;
        c.referencia = Campo(entrada, QStringLiteral(": "), 2).trimmed();
        return c;
    }
    const qint64 n = InteiroInicial(entrada);
    // With "12 - X", a file in Harpa gives "h12" and one in Cantor gives "c12"; Harpa is asked
    // first and wins if both have it. In neither, the search text stays empty and the whole
    // library is listed.
    if (n > 0) {
        const QString arquivo = entrada + QStringLiteral(".txt");
        if (existe(QStringLiteral("\\Harpa\\") + arquivo)) {
            c.mudaBusca = true;
            c.busca = u'h' + QString::number(n);
        } else if (existe(QStringLiteral("\\Cantor\\") + arquivo)) {
            c.mudaBusca = true;
            c.busca = u'c' + QString::number(n);
        } else {
            c.mudaBusca = true; // a library song whose name starts with a number
        }
        return c;
    }
    c.mudaBusca = true; // the whole library listed
    return c;
}

} // namespace quelvana
