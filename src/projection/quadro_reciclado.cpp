#include "quadro_reciclado.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace quelvana {

namespace {
constexpr int kGuardados = 2;
constexpr size_t kMenorReciclado = 1024 * 1024; // below this the allocator reuses its own memory

struct Buffer {
    void* dados;
    size_t bytes;
    std::chrono::steady_clock::time_point devolvido{};
};
struct Reserva {
    QMutex trava;
    std::vector<Buffer> livres;
};
// Never destroyed: a picture may be let go after static objects are gone.
Reserva& Guardados() {
    static Reserva* r = new Reserva;
    return *r;
}

// Runs when the last picture sharing the buffer is gone, on whatever thread that is.
void Devolve(void* info) {
    auto* b = static_cast<Buffer*>(info);
    void* velho = nullptr;
    {
        // The newest are kept: they have the size frames have now.
        Reserva& r = Guardados();
        QMutexLocker trava(&r.trava);
        if (r.livres.size() >= kGuardados) {
            velho = r.livres.front().dados;
            r.livres.erase(r.livres.begin());
        }
        b->devolvido = std::chrono::steady_clock::now();
        r.livres.push_back(*b);
    }
    std::free(velho);
    delete b;
}
} // namespace

QImage QuadroReciclado(QSize tamanho, QImage::Format formato) {
    tamanho = tamanho.expandedTo(QSize(1, 1));
    const int bits = QImage::toPixelFormat(formato).bitsPerPixel();
    const qsizetype linha = ((qsizetype(tamanho.width()) * bits + 31) / 32) * 4;
    const size_t bytes = size_t(linha) * size_t(tamanho.height());
    if (bytes < kMenorReciclado || formato == QImage::Format_Invalid)
        return QImage(tamanho, formato);
    void* dados = nullptr;
    {
        Reserva& r = Guardados();
        QMutexLocker trava(&r.trava);
        // The one let go last: its pages are the likeliest to be in the cache still.
        for (auto it = r.livres.rbegin(); it != r.livres.rend(); ++it) {
            if (it->bytes == bytes) {
                dados = it->dados;
                r.livres.erase(std::next(it).base());
                break;
            }
        }
    }
    if (!dados) dados = std::malloc(bytes);
    if (!dados) return {};
    return QImage(static_cast<uchar*>(dados), tamanho.width(), tamanho.height(), linha, formato,
                  &Devolve, new Buffer{dados, bytes});
}

void LiberaRecicladosParados(std::chrono::milliseconds idade) {
    std::vector<void*> velhos;
    {
        Reserva& r = Guardados();
        QMutexLocker trava(&r.trava);
        const auto limite = std::chrono::steady_clock::now() - idade;
        for (auto it = r.livres.begin(); it != r.livres.end();) {
            if (it->devolvido > limite) {
                ++it;
                continue;
            }
            velhos.push_back(it->dados);
            it = r.livres.erase(it);
        }
    }
    for (void* v : velhos)
        std::free(v);
}

qsizetype BytesReciclados() {
    Reserva& r = Guardados();
    QMutexLocker trava(&r.trava);
    qsizetype total = 0;
    for (const Buffer& b : r.livres)
        total += qsizetype(b.bytes);
    return total;
}

} // namespace quelvana
