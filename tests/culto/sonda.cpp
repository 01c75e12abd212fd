// Watches a rectangle of the X screen and reports how long it took to change: the first
// feedback a person would see after a key or a click. Used by the service soak.
//   sonda X Y W H LIMITE_MS
// Prints "pronto" once it runs. For every line read on stdin it takes the rectangle's picture
// (a line "X Y W H" names another rectangle for that action: the region that answers it, such as
// the preview for a stanza key),
// prints "ok" (the soak then sends its key or click) and then the milliseconds until the
// rectangle differs from that picture, or "-1" after LIMITE_MS. The time runs from the moment the
// X server took the key or the button press (the XInput2 raw events), so that the few
// milliseconds the soak takes to start its key-pressing tool are not counted as the program's;
// without XInput2 it runs from "ok".
//
// The X server tells the probe when something is drawn (the DAMAGE extension), so the probe
// sleeps instead of copying the screen in a loop: a polling probe keeps the X server busy and
// slows down the very program it times. A drawing over the rectangle is counted once a copy of
// the rectangle confirms that it changed (a pointer moving over it is not a feedback); the time
// is the one of the drawing's notice.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct Retangulo {
    int x, y, w, h;
    bool Cruza(const xcb_rectangle_t& r) const {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

class Danos {
public:
    bool Abre() {
        con_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(con_)) return false;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(con_, &xcb_damage_id);
        if (!ext || !ext->present) return false;
        primeiroEvento_ = ext->first_event;
        std::free(xcb_damage_query_version_reply(
            con_,
            xcb_damage_query_version(con_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(con_)).data;
        dano_ = xcb_generate_id(con_);
        xcb_damage_create(con_, dano_, tela->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        AbreEntrada(tela->root);
        xcb_flush(con_);
        return true;
    }
    // The input arrives whatever window has the focus: raw key and button presses on the root.
    void AbreEntrada(xcb_window_t raiz) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(con_, &xcb_input_id);
        if (!ext || !ext->present) return;
        xcb_input_xi_query_version_reply_t* v =
            xcb_input_xi_query_version_reply(con_, xcb_input_xi_query_version(con_, 2, 2), nullptr);
        const bool xi2 = v && v->major_version >= 2;
        std::free(v);
        if (!xi2) return;
        struct {
            xcb_input_event_mask_t cabeca;
            uint32_t mascara;
        } m{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
            XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_input_xi_select_events(con_, raiz, 1, &m.cabeca);
        opcodeEntrada_ = ext->major_opcode;
    }
    bool TemEntrada() const { return opcodeEntrada_ != 0; }
    // When the key or button press of the current action reached the probe (ms on `relogio`), or
    // -1 while none did.
    qint64 Entrada() const { return entrada_; }
    ~Danos() {
        if (con_) xcb_disconnect(con_);
    }
    // Drops the notices received so far.
    void Esvazia(const QElapsedTimer& relogio) {
        xcb_aux_sync();
        while (xcb_generic_event_t* e = xcb_poll_for_event(con_))
            std::free(e);
        relogio_ = &relogio;
        entrada_ = -1;
    }
    // True when a drawing that crosses `r` has been noticed since the last call (not waiting).
    bool HaMais(const Retangulo& r) {
        bool cruza = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(con_)) {
            cruza = Cruza(e, r) || cruza;
            std::free(e);
        }
        return cruza;
    }
    // Waits up to `ms` for a drawing that crosses `r`; false when none came.
    bool Espera(const Retangulo& r, qint64 ms) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(con_)) {
                const bool cruza = Cruza(e, r);
                std::free(e);
                if (cruza) return true;
            }
            const qint64 resta = ms - t.elapsed();
            if (resta <= 0) return false;
            pollfd p{xcb_get_file_descriptor(con_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(resta));
            if (xcb_connection_has_error(con_)) return false;
        }
    }

private:
    // A drawing over `r` counts once the action's input arrived (drawings before it, such as a
    // caret blinking, are not its feedback). Notes the input's arrival on the way.
    bool Cruza(const xcb_generic_event_t* e, const Retangulo& r) {
        const uint8_t tipo = e->response_type & 0x7f;
        if (tipo == XCB_GE_GENERIC && TemEntrada()) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
            if (ge->extension == opcodeEntrada_ && entrada_ < 0 &&
                (ge->event_type == XCB_INPUT_RAW_KEY_PRESS ||
                 ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS))
                entrada_ = relogio_->elapsed();
            return false;
        }
        if (TemEntrada() && entrada_ < 0) return false;
        return tipo == primeiroEvento_ + XCB_DAMAGE_NOTIFY &&
               r.Cruza(reinterpret_cast<const xcb_damage_notify_event_t*>(e)->area);
    }
    void xcb_aux_sync() {
        std::free(xcb_get_input_focus_reply(con_, xcb_get_input_focus(con_), nullptr));
    }
    xcb_connection_t* con_ = nullptr;
    xcb_damage_damage_t dano_ = 0;
    uint8_t primeiroEvento_ = 0;
    uint8_t opcodeEntrada_ = 0;
    const QElapsedTimer* relogio_ = nullptr;
    qint64 entrada_ = -1;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "uso: sonda X Y W H LIMITE_MS\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const Retangulo padrao{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                           std::atoi(argv[4])};
    const int limite = std::atoi(argv[5]);
    QScreen* tela = QGuiApplication::primaryScreen();
    Danos danos;
    if (!danos.Abre()) {
        std::fprintf(stderr, "sonda: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        Retangulo ret = padrao;
        Retangulo pedido{};
        if (std::sscanf(linha.c_str(), "%d %d %d %d", &pedido.x, &pedido.y, &pedido.w, &pedido.h) ==
                4 &&
            pedido.w > 0 && pedido.h > 0)
            ret = pedido;
        auto foto = [&] { return tela->grabWindow(0, ret.x, ret.y, ret.w, ret.h).toImage(); };
        const QImage antes = foto();
        QElapsedTimer t;
        t.start();
        danos.Esvazia(t);
        std::printf("ok\n");
        std::fflush(stdout);
        qint64 ms = -1;
        while (t.elapsed() <= limite) {
            if (!danos.Espera(ret, static_cast<int>(limite - t.elapsed()))) break;
            const qint64 quando = t.elapsed();
            if (foto() != antes) {
                // A later drawing noticed meanwhile may be the one that changed it: then the
                // end of the copy is the honest time (a few ms late at worst).
                ms = danos.HaMais(ret) ? t.elapsed() : quando;
                if (danos.Entrada() >= 0) ms -= danos.Entrada();
                break;
            }
        }
        std::printf("%lld\n", static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
