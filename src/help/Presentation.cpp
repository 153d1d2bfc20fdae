#include "help/Presentation.h"

namespace kelvo {

namespace {

// The texts follow the help document; a non-breaking space goes before
// ":", ";", "?" and "!".
constexpr PresentationPage Pages[] = {
    {"Le test",
     "Kelvo vous entraîne au test de coordination psychomotrice des sélections de pilotes.\n\n"
     "Pendant environ trois minutes, vous faites plusieurs choses à la fois\u00a0: piloter trois "
     "indicateurs, surveiller des formes lumineuses et, dans l'Epreuve 2, répondre à des sons et "
     "retenir des nombres. L'Epreuve 1 est la même, sans sons ni nombres."},
    {"Les trois commandes",
     "Le manche, dans la main droite, incline et déplace la longue ligne de l'indicateur 1. Le levier, "
     "dans la main gauche, monte et descend la flèche de l'indicateur 2. Le palonnier, aux pieds, "
     "déplace le V de l'indicateur 3 vers la gauche ou la droite.\n\n"
     "Au début de chaque étape de deux secondes, les indicateurs sont déviés au hasard\u00a0: "
     "ramenez-les sur leurs repères, le plus vite et le plus précisément possible.\n\n"
     "Chaque commande se joue à la souris, au clavier ou à la manette\u00a0: choisissez dans «\u00a0Options\u00a0» "
     "et essayez avec «\u00a0Tester\u00a0». Les touches sont dans l'Aide."},
    {"Compter et retenir",
     "Au départ, une forme lumineuse (six lampes, certaines allumées) s'affiche cinq secondes\u00a0: "
     "retenez-la.\n\n"
     "Pendant le test, des formes apparaissent sur les bords de l'écran\u00a0; comptez les apparitions "
     "de la vôtre, et d'elle seule.\n\n"
     "Dans l'Epreuve 2, quatre nombres s'affichent l'un après l'autre\u00a0: retenez-les dans l'ordre."},
    {"Les sons (Epreuve 2)",
     "À un son aigu, répondez avec le bouton du pouce de la commande de la main gauche, le levier.\n\n"
     "À un son grave, répondez avec le bouton du pouce de la commande de la main droite, le manche.\n\n"
     "Répondez vite et sans vous tromper\u00a0: le temps de réaction et les erreurs sont comptés. Deux "
     "notes graves jouent en fond pendant tout le test\u00a0; elles n'appellent pas de réponse."},
    {"À la fin",
     "Un pavé numérique vous demande les quatre nombres (Epreuve 2), puis le nombre d'apparitions de "
     "votre forme. Tapez-les à la souris ou au clavier et validez par «\u00a0Ok\u00a0» ou Entrée.\n\n"
     "La fenêtre des résultats montre ensuite les courbes de vos mouvements, vos indices et vos "
     "réponses. Chaque test terminé est gardé dans «\u00a0Progression\u00a0»."},
    {"Lire vos indices",
     "Pour chaque indicateur, l'indice de vitesse dit en combien de temps vous le ramenez sur son "
     "repère, l'indice de précision à quel point il y reste. Pour l'un comme pour l'autre, plus il est "
     "bas, mieux c'est.\n\n"
     "Le temps de réaction aux sons et le nombre d'erreurs se lisent de même\u00a0: plus ils sont bas, "
     "mieux c'est.\n\n"
     "Cette présentation se rouvre depuis la fenêtre d'aide de Kelvo. Bon entraînement\u00a0!"},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run, and its length
// follows the number of entries in Pages: a page added to the table needs no other change here.
std::span<const PresentationPage> Presentation_Pages()
{
    // The array converts to a span of its full extent, and the title and text pointers inside it
    // point at string literals, which also last as long as the program.
    return Pages;
}

}  // namespace kelvo
