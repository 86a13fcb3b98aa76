// Pictures with a known mask, made at run time: icons of the installed set
// laid on the backgrounds a teacher photographs an animal on (white, light
// grey, a photo-like gradient), with camera noise and JPEG compression, and
// as an SVG document with a background rectangle.
#pragma once

#include "icon_set.h"
#include "pixel_mask.h"
#include "raster.h"

#include <string>
#include <vector>

namespace measures {

struct BackgroundFixture {
    std::string name;         // icon and background: "rabbit on white"
    std::string set;          // the background: "white", "svg"
    const char *animal;       // the game's animal it can stand for, or null
    artwork::Drawing picture; // what the user would give the artwork command
    artwork::Mask true_mask;  // where the animal is, at the size of the subject found
};

// brief: three icons instead of ten, for the test run.
std::vector<BackgroundFixture> background_fixtures(const artwork::IconSet &icons, bool brief);

// The pixels that the subject's picture paints.
artwork::Mask painted_mask(const artwork::RgbaImage &image);

} // namespace measures
