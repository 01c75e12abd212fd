#!/usr/bin/env python3
"""Writes the sample songs of dados/ (lyrics written for the project) in the song file format:
Windows-1252, CR LF, stanzas separated by one blank line."""
import os, sys

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dados")

MUSICAS = {
"Amanhecer de Graça": """Quando o sol desponta sobre o vale
Tua graça vem me visitar
Cada dia novo é um sinal
Do amor que não vai se apagar

Amanhecer de graça
Luz que invade o meu ser
Amanhecer de graça
Em Ti eu quero viver""",

"Caminho de Paz (Coral Esperança)": """Vamos juntos pelo caminho
Onde a paz floresce no chão
Ninguém anda mais sozinho
Quem caminha de mãos dadas, irmão

Paz, paz, paz no caminho
Paz no meu coração""",

"Canção da Manhã": """Desperta, minh'alma, e canta
Ao Deus que te fez viver
A noite passou, levanta
Há um dia inteiro a colher

Aleluia

Desperta, minh'alma, e louva
O Rei que te quis salvar
A vida que Ele renova
Ninguém poderá tirar""",

"Coração Agradecido": """Por tudo o que fizeste eu Te agradeço
Pelo pão da mesa e pelo abrigo do lar
Pelas mãos que me ergueram quando eu caí
Pelo ombro amigo e pela voz a me chamar
Pelo choro que virou sorriso ao amanhecer
Pela força que chegou na hora de lutar
-
Pela estrada longa que me trouxe até aqui
Pela fé pequena que aprendeu a confiar
Pelas noites longas que passaram sem temor
Pelo céu aberto e pelas ondas do mar
Por tudo o que fizeste eu Te agradeço
Meu coração agradecido vai cantar

Obrigado, Senhor
Obrigado, Senhor""",

"Deus de Aliança": """Tu és o Deus de aliança
Que guarda a Sua palavra
Em Ti está minha esperança
Minha vida está guardada

Fiel, fiel
Tu és fiel para sempre""",

"Fonte de Água Viva": """Há uma fonte que não seca
Água viva a jorrar
Quem dela bebe não tem sede
Vem, ó sedento, vem provar

Fonte de água viva
Corre em meu interior
Fonte de água viva
Rio do Teu amor""",

"Montes e Vales": """Nos montes altos eu Te vejo
Nos vales fundos Te encontro
Em cada passo Teu cuidado
Em cada estrada Teu conforto

Dos montes aos vales
Tu és o mesmo Senhor
Dos montes aos vales
Me cerca o Teu amor""",

"Hino da Colheita": """Semeamos com lágrimas
Colheremos com canção
O celeiro está cheio
Da bondade do Teu chão

Louvai ao Senhor da colheita
Louvai, louvai""",

"Luz do Mundo": """Tu és a luz do mundo
Brilhando na escuridão
Tua luz em mim refleto
Para toda a geração

Brilha, brilha em mim
Luz do mundo, brilha em mim""",

"Mãos Estendidas": """Mãos estendidas para o céu
Mãos estendidas ao irmão
Quem recebe também dá
Esse é o jeito do perdão

Estende a mão
Estende a mão""",

"Porto Seguro (Ministério Vento Sul)": """Quando as ondas se levantam
E o barco quer virar
Tu és meu porto seguro
Em Ti eu posso ancorar

Porto seguro
Âncora da minh'alma
Porto seguro
Em Ti encontro calma""",

"Santo, Santo": """Santo, santo, nós cantamos
é o coro da manhã
Erguemos nossas vozes
e o dia amanhece em canção

Santo, santo
Toda a terra canta""",

"Tempo de Louvar": """Há tempo de plantar e de colher
Há tempo de chorar e de sorrir
Mas todo tempo é tempo de louvar
Ao Deus que nos faz prosseguir

Louvai, louvai
Todo tempo é tempo de louvar""",
}

HARPA = {
"1 - Manhã de Glória": """1. Manhã de glória vai raiar
Jesus em breve voltará
Os Seus remidos vão cantar
Na terra e no céu além

VEM, SENHOR JESUS
VEM, Ó REI DA LUZ

2. As trevas hão de se acabar
A noite longa passará
E toda a lágrima enxugar
O Salvador virá

VEM, SENHOR JESUS
VEM, Ó REI DA LUZ

3. Então ao lado do Senhor
Pra sempre havemos de morar
Cantando hinos de louvor
Sem nunca mais chorar

VEM, SENHOR JESUS
VEM, Ó REI DA LUZ""",

"2 - O Bom Pastor": """1. O bom Pastor me guiará
Por verdes pastos a andar
Nas águas calmas me fará
Minh'alma descansar

SEGUIREI O BOM PASTOR
NO CAMINHO DO AMOR

2. Se pelo vale eu passar
Da sombra escura do temor
Eu não terei o que temer
Comigo está o Senhor

3. A mesa posta ele me dá
Com óleo unge o meu ser
O meu cálice a transbordar
Bondade hei de colher""",

"3 - Rocha Eterna": """1. Rocha eterna, firme abrigo
No Teu lado eu me escondi
No perigo és meu amigo
Nunca mais me perderei

SOBRE A ROCHA EU ESTOU
CRISTO É QUEM ME SUSTENTOU

2. Quando o vento forte sopra
E a tempestade vem bater
Minha casa não desaba
Sobre a Rocha vai ficar""",

"4 - Cantai ao Rei": """1. Cantai ao Rei, ó povos todos
Cantai com voz de gratidão
Ao Deus de Israel que reina
Em toda a terra e nação

2. Cantai ao Rei com harpa e canto
Com trombeta e com tambor
A Jerusalém celeste
Subirá o nosso louvor""",

"5 - Longa Jornada": """1. A jornada é longa, mas eu vou
Pois Jesus me guia pela mão

2. Quando o sol se põe na estrada
Ele acende a luz do coração

3. Se cansado eu me assentar
Ele vem comigo repousar

4. Se a chuva fria me alcançar
Sob Suas asas vou ficar

5. Se a montanha alta eu subir
Ele vai à frente a me conduzir

6. Se no rio fundo eu passar
Suas mãos não vão me soltar

7. Se a noite for escura e fria
Sua voz será minha alegria

8. Se o inimigo me cercar
Sua espada vai me guardar

9. Se a saudade me apertar
Sua paz virá me consolar

10. E quando a jornada terminar
Em Seus braços vou descansar

11. Lá no lar que Ele preparou
Cantarei: Jesus me levou""",
}

CANTOR = {
"1 - Santo Lugar": """1. Neste santo lugar nos reunimos
Para adorar o Deus de amor
Nossas vozes aqui erguemos
Em louvor ao Criador

ADORAI, ADORAI
AO SENHOR ADORAI

2. Vinde todos, trazei ofertas
Corações de gratidão
O Senhor está presente
Nesta santa reunião

ADORAI, ADORAI
AO SENHOR ADORAI""",

"2 - Graça Maior": """1. Graça maior que o meu pecado
Graça que vem do Salvador
Nela encontro o meu cuidado
Nela descanso em Seu amor

GRAÇA, GRAÇA
GRAÇA DO SENHOR

2. Quando o peso me consome
Vem a graça me aliviar
Quem invoca o Seu nome
Nunca vai se envergonhar""",

"3 - Aurora": """1. Já desponta a aurora
A noite se foi
Cantemos agora
Ao nosso Senhor

2. As aves despertam
As flores se abrem
E todas celebram
O Deus Criador""",

"4 - Vitória": """1. Vitória, vitória
Jesus venceu a morte
Erguei a voz na glória
Do Rei que é nosso forte

CRISTO VIVE
CRISTO REINA

2. O túmulo está vazio
A pedra removida
Do céu desceu o brilho
De nova e eterna vida""",

"5 - Fé Viva": """1. Fé viva no peito
Fé que não se apaga
O caminho é estreito
Mas a luz nos afaga

2. Fé que move montes
Fé que anda nas águas
Fé que abre fontes
No deserto das mágoas""",
}

def grava(pasta, nome, texto):
    os.makedirs(pasta, exist_ok=True)
    dados = ("\r\n".join(texto.split("\n")) + "\r\n").encode("cp1252")
    with open(os.path.join(pasta, nome + ".txt"), "wb") as f:
        f.write(dados)

def main():
    for nome, texto in MUSICAS.items():
        grava(os.path.join(RAIZ, "Musicas"), nome, texto)
    for nome, texto in HARPA.items():
        grava(os.path.join(RAIZ, "Harpa"), nome, texto)
    for nome, texto in CANTOR.items():
        grava(os.path.join(RAIZ, "Cantor"), nome, texto)
    os.makedirs(os.path.join(RAIZ, "Dados"), exist_ok=True)
    print("amostras gravadas em", os.path.normpath(RAIZ))

if __name__ == "__main__":
    sys.exit(main())
