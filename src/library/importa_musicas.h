#pragma once
// Songs brought from other presentation programs: OpenLyrics XML (verses, their order, titles,
// authors, songbook numbers), OpenSong XML, ChordPro (directives read, chords, comments and
// music blocks dropped) and plain text with other programs' stanza labels ("Verse 1", "[Chorus]",
// "Coro:"), chord lines and song-service export footers dropped. Each becomes the
// library's song: stanzas separated by one blank line, the verse order expanded.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quelvana {

struct MusicaImportada {
    QString titulo;
    QString cantor; // the first author or artist
    QString numero; // the songbook entry, when there is one
    QString letra;  // lines end in CR LF, stanzas separated by one blank line
    QString erro;   // why the file gives no song ("" when it does)
    QString nota;   // what the summary should say of it (verses the order did not name)
    bool Ok() const { return erro.isEmpty(); }
};

// Readers of each format; `nomeArquivo` gives the title when the file names none.
MusicaImportada LeOpenLyrics(const QByteArray& xml);
// OpenSong: <title>, <author>, <presentation> (the order) and <lyrics> as text: "[V1]" labels,
// lines starting with "." are chords, with ";" comments, with a digit the numbered verses of a
// "[V]" block; "|" and "||" break lines.
MusicaImportada LeOpenSong(const QByteArray& xml);
MusicaImportada LeChordPro(const QString& texto, const QString& nomeArquivo);
MusicaImportada LeTextoDeMusica(const QString& texto, const QString& nomeArquivo);
// The format from the file's name and first bytes; reads it. Files over kMaiorArquivo are not
// songs.
MusicaImportada LeArquivoDeMusica(const QString& caminho);
// Every song the file holds (a ChordPro file may hold several, each after "{new_song}").
QList<MusicaImportada> LeArquivoDeMusicas(const QString& caminho);
constexpr qint64 kMaiorArquivoDeMusica = 1024 * 1024;

// The song file's name: "N - Title" for a songbook entry (as the hymnals' files), otherwise
// "Title (Singer)" or "Title"; made safe by the editor's rules.
QString NomeDaMusicaImportada(const MusicaImportada& m);

// The song files a folder holds (its subfolders too), in name order.
QStringList ArquivosDeMusicas(const QString& pasta);

struct ResumoImportacao {
    QStringList importadas; // song names written
    QStringList ignoradas;  // "file: why"
    QStringList notas;      // "file: what was done"
};
// Imports the files into `pastaDestino`. A name another song holds is replaced only when
// `substituir` agrees; every file is written whole or not at all.
ResumoImportacao ImportaMusicas(const QStringList& arquivos, const QString& pastaDestino,
                                const std::function<bool(const QString& nome)>& substituir);
// What the operator is told after an import.
QString TextoDoResumo(const ResumoImportacao& r);

} // namespace quelvana
