#pragma once
// The splash window: shown during start-up while the slow start-up work (handed in by the
// operator window) runs; nothing else can be used meanwhile.
#include <QDialog>

#include <functional>
#include <vector>

namespace quelvana {

class FrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmSplash(std::vector<std::function<void()>> tarefas, QWidget* pai = nullptr);

    static constexpr QSize kTamanho{652, 142}; // 9780 x 2130 twips

    // Shows the splash, lets it paint, runs the work and closes it; returns when done.
    void Executa();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<std::function<void()>> tarefas_;
};

} // namespace quelvana
