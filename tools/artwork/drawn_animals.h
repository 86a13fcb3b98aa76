// The animals that no icon of the set draws in a shape a child can tell at
// 40 pixels, drawn anew side-on in the set's flat style: its few fills per
// animal, its near legs lighter than the far ones, its round black eye and
// nose, in a 32 x 32 box of icon units like its own.
#pragma once

#include "icon_set.h"

namespace artwork {

// A bear's long body, long neck, low head and small round ear, in the white
// and greys of the set's polar-bear face.
Icon drawn_polar_bear();

// A beaver on all fours, its back arched, its flat tail held out behind, in
// the browns and purple of the set's sitting beaver.
Icon drawn_beaver();

// A caribou with its head held low and forward, its large antlers swept back
// over its body, a white mane under its neck, in a dark brown coat.
Icon drawn_caribou();

// A moose on long legs with its high shoulder hump, long drooping muzzle,
// the bell under its throat and broad palmate antlers, in the browns and tan
// of the set's moose.
Icon drawn_moose();

// A tiger with a cat's long low body, round head and long tail, in the
// orange, cream and black stripes of the set's tiger.
Icon drawn_tiger();

// A hippo yawning: its broad head with the mouth wide open, tusks showing, a
// huge barrel body on very short legs and its small ear and eye high on the
// head, in the greys and pink of the set's hippopotamus.
Icon drawn_hippo();

// A slender doe on long thin legs, its big ears up and its white tail raised,
// in the browns and cream of the set's deer.
Icon drawn_deer();

// A squirrel sitting up, its front paws held to its chest and its bushy tail
// up behind its back and curled forward over it, in the browns of the set's
// chipmunk.
Icon drawn_squirrel();

// A rabbit sitting up side-on, its long ears standing tall and its round tail
// behind, in the white, greys and pink of the set's rabbit face.
Icon drawn_rabbit();

} // namespace artwork
