#pragma once
// Benchmarks answer no question and show no box.
#include "util/dialogos.h"

namespace quelvana {

class SemDialogos : public Dialogos {
    void Mensagem(const QString&, IconeMensagem) override {}
    bool Pergunta(const QString&) override { return false; }
    QString Entrada(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolheArquivo(const QString&, const QString&) override { return {}; }
    bool AbreNoSistema(const QString&) override { return false; }
};

} // namespace quelvana
