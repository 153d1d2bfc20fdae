/*
 * Holds the strip's four texts as function-local statics, each built once on first call, so the
 * references handed out stay valid for the rest of the program. Each text is one run of adjacent
 * literals with no line break, because the strip draws a single line.
 */
#include "results/ScrollingStrip.h"

namespace kelvo {

const std::string& Welcome_Text()
{
    // The literals join into one string at compile time; Start measures the width of all of it, so
    // its length sets how long the strip takes to scroll it out.
    static const std::string text =
        "Voici la page compilant vos résultats au test.  Trois parties sont développées ici :  "
        "la qualité de vos mouvements (vitesse et précision), votre interprétation des sons "
        "(temps de réaction et dissociation des sons aigües ou graves),  enfin votre mémoire "
        "visuelle et numérique.  Vous devez préter une attention particulière à ce bilan car il "
        "vous montre vos défauts et vos points faibles.  Toutefois, je n'ai pas voulu "
        "interpréter les résultats moi même car je ne connais pas la méthode exacte de "
        "traitement des données utilisée par le centre de sélection de l'OVAN.  Il vous "
        "appartient donc de trouver vos erreurs grace à ces résultats.";
    return text;
}

const std::string& Help_Text(int n)
{
    // Indexed by the help number, so entry 0 fills the slot that the numbers 1 to 3 never choose.
    static const std::string texts[4] = {
        "",
        "Le graphique représente la position de chacuns des 3 indicateurs et votre réaction aux "
        "sons au cours du temps, ainsi vous pouvez visualiser la progression de vos mouvements "
        "durant le test.  Le premier indicateur (en bleu dans l'écran de test) est commandé par "
        "votre main droite qui influe sur l'inclinaison et la position verticale de celui-ci par "
        "rapport à l'origine.  Le second indicateur (vert) est commandé par votre main gauche, "
        "qui influe sur sa position verticale.  Enfin le troisième indicateur (rouge) est dirigé "
        "par vos pieds qui font varier sa position horizontale.  Le graphique représente aussi "
        "votre perception des sons, une barre horizontale est tracée à partir du moment où le "
        "son est émis jusqu'au moment où vous l'avez intérompu en appuyant sur les boutons "
        "poussoirs situés sur les commandes manuelles (un son aigüe est tracé dans la partie "
        "inférieure, un son grave au dessus).  Essayez donc de trouver vos défauts, exemples: "
        "vos mouvements sont-ils brusques ou non? sont-ils assez précis? (une courbe éloignée de "
        "l'axe horizontal signifie que vous n'êtes pas précis)  Grace à ces courbes vous pouvez "
        "donc connaitre la qualité des mouvements de chacuns de vos membres mis en jeu dans ce "
        "test.",
        "Cette partie permet de traduire l'évolution de vos mouvements pour chacunes des "
        "commandes représentées par les courbes.  Deux valeurs vous sont données : un indice "
        "moyen de vitesse permettant d'apprécier le temps qu'il vous faut pour replacer les "
        "indicateurs à leur position centrale, et un indice moyen de précision.   Plus l'indice "
        "est proche de 0, mieux c'est. Par contre un indice proche de 1 (pour la vitesse) ou de "
        "50 (pour la précision), est mauvais.   Enfin cette partie vous donne votre temps moyen "
        "de réponse aux sons (en millisecondes) et votre taux d'erreur (interprétations fausses "
        "/ nombre total de sons).",
        "Ceci est le bilan de votre capacité de mémorisation. Au début du test vous deviez "
        "mémoriser une forme lumineuse, celle-ci vous a été présentée un certain nombre de fois "
        "durant le test.  La seconde épreuve du simulateur ajoute 4 nombres aléatoires à "
        "mémoriser, ceux-ci sont présentés à tous moments durant le test : les 3 premiers sont "
        "compris entre 0 et 9, le dernier est compris entre 0 et 99.  Grace à ce bilan vous "
        "pouvez constater votre capacité de mémoire.",
    };
    // Any n outside 1 to 3 falls back to entry 0 instead of reading past the array; Show_Help
    // passes its number through unchanged, so this bound is what keeps a wrong number inside the
    // array.
    return texts[n >= 1 && n <= 3 ? n : 0];
}

}  // namespace kelvo
