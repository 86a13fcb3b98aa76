// Build-time program: writes korvalembitrus-art's manual page from its
// template, with the OPTIONS section made from the table that --help prints.
// usage: art_manual TEMPLATE OUTPUT
#include "art_options.h"

int main(int argc, char **argv) {
    return platform::write_manual_page(argc, argv, user_art::art_options());
}
