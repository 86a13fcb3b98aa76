#include "picture_artwork.h"

#include "artwork_set.h"
#include "picture.h"
#include "silhouette.h"
#include "subject.h"

namespace user_art {

MadePicture artwork_from_picture(const artwork::Drawing &drawing, game::Animal animal) {
    const int width = artwork::picture_width(animal), height = artwork::picture_height(animal);
    if (!drawing.svg.empty())
        return {artwork::make_picture(drawing, width, height), artwork::make_silhouette(drawing),
                ""};
    const Subject subject = find_subject(drawing.pixels);
    if (!subject.found)
        return {artwork::make_picture(drawing, width, height), std::nullopt, subject.why_not};
    const artwork::Drawing subject_alone(subject.image);
    return {artwork::make_picture(subject_alone, width, height),
            artwork::make_silhouette(subject_alone), ""};
}

} // namespace user_art
