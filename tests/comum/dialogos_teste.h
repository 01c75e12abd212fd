#pragma once
// A scripted stand-in for the message boxes: records what was shown, answers from a queue.
#include "util/dialogos.h"

#include <QStringList>

#include <functional>

namespace quelvana {

class DialogosTeste : public Dialogos {
public:
    QStringList mensagens;
    QStringList perguntas;
    QList<bool> respostas; // answers to questions, in order (No when empty)
    QStringList arquivos;  // answers to file dialogs, in order (cancel when empty)
    QStringList entradas;  // answers to input boxes, in order (cancel when empty)
    QStringList abertos;
    bool abre = true; // what AbreNoSistema answers: false as on a system with no browser
    QList<QStringList> listasDeArquivos; // answers to multi-file dialogs (cancel when empty)
    QStringList pastas;                  // answers to folder dialogs (cancel when empty)
    // Runs while a question is up, as events the real modal box lets through would (a timer).
    std::function<void()> duranteAPergunta;

    void Mensagem(const QString& texto, IconeMensagem) override { mensagens.append(texto); }
    bool Pergunta(const QString& texto) override {
        perguntas.append(texto);
        if (duranteAPergunta) duranteAPergunta();
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    QList<int> escolhas; // the answers of Escolha (the last one when empty)
    int Escolha(const QString& texto, const QStringList& respostas) override {
        perguntas.append(texto);
        return escolhas.isEmpty() ? int(respostas.size()) - 1 : escolhas.takeFirst();
    }
    QString Entrada(const QString&, const QString&, const QString&) override {
        return entradas.isEmpty() ? QString() : entradas.takeFirst();
    }
    QString EscolheArquivo(const QString&, const QString&) override {
        return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
    }
    QStringList pastasIniciais; // where each multi-file dialog opened
    QStringList EscolheArquivos(const QString&, const QString&, const QString& inicial) override {
        pastasIniciais.append(inicial);
        return listasDeArquivos.isEmpty() ? QStringList() : listasDeArquivos.takeFirst();
    }
    QString EscolhePasta(const QString&) override {
        return pastas.isEmpty() ? QString() : pastas.takeFirst();
    }
    bool AbreNoSistema(const QString& e) override {
        abertos.append(e);
        return abre;
    }
};

} // namespace quelvana
