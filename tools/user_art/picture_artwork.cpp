/*
 * Finds the animal in a drawing and makes picture, silhouette and warnings from it, or, when none
 * is found, a picture of the whole drawing with the reason for having no silhouette.
 */
#include "picture_artwork.h"

#include "artwork_set.h"
#include "picture.h"
#include "silhouette.h"
#include "subject.h"

namespace user_art {

MadePicture artwork_from_picture(const artwork::Drawing &drawing, game::Animal animal) {
    const int width = artwork::picture_width(animal), height = artwork::picture_height(animal);
    const artwork::Subject subject = artwork::find_subject(drawing);
    if (!subject.drawing)
        return {artwork::make_picture(drawing, width, height), std::nullopt, subject.why_not,
                picture_warnings(drawing, std::nullopt, std::nullopt)};
    const bmp::IndexedImage silhouette = artwork::make_silhouette(*subject.drawing);
    // The warnings also need the whole drawing, whose size decides whether it will blur.
    return {artwork::make_picture(*subject.drawing, width, height), silhouette, "",
            picture_warnings(drawing, subject.drawing, silhouette)};
}

} // namespace user_art
