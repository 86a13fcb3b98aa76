// Which file names name which animal, and which SVG documents stand on their own.
#include "animal_names.h"
#include "svg_references.h"
#include "svg_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string_view>

namespace {

using game::Animal;

// Spellings of one animal must all lead to the same value: case, spaces, hyphens and underscores
// do not count, nicknames and short file names are known, and a copy's number or the word copy is
// dropped.
TEST(AnimalNames, AreTheLabelsInLowerCaseWithSeparatorsAndCaseNotCounting) {
    EXPECT_EQ(user_art::animal_name(Animal::polar_bear), "polarbear");
    EXPECT_EQ(user_art::animal_name(Animal::hippopotamus), "hippopotamus");
    struct Case {
        const char *name;
        Animal animal;
    };
    for (const Case &c : {
             Case{"caribou",        Animal::caribou     },
             Case{"polar-bear",     Animal::polar_bear  },
             Case{"Polar Bear",     Animal::polar_bear  },
             Case{"polar_bear",     Animal::polar_bear  },
             Case{"SQUIRREL",       Animal::squirrel    },
 // what people call them
             Case{"hippo",          Animal::hippopotamus},
             Case{"bunny",          Animal::rabbit      },
             Case{"reindeer",       Animal::caribou     },
             Case{"polar",          Animal::polar_bear  },
             Case{"elefant",        Animal::elephant    },
             Case{"Pingouin",       Animal::penguin     },
 // the game's own file names, of pictures and of silhouettes
             Case{"polarb",         Animal::polar_bear  },
             Case{"kangru",         Animal::kangaroo    },
             Case{"elfant",         Animal::elephant    },
             Case{"squrl",          Animal::squirrel    },
             Case{"penguins",       Animal::penguin     },
 // copies, as file managers and cameras name them
             Case{"rabbit (1)",     Animal::rabbit      },
             Case{"rabbit-2",       Animal::rabbit      },
             Case{"rabbit_12",      Animal::rabbit      },
             Case{"Rabbit copy",    Animal::rabbit      },
             Case{"Rabbit - Copy",  Animal::rabbit      },
             Case{"hippo (copy 2)", Animal::hippopotamus},
    }) {
        SCOPED_TRACE(c.name);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(user_art::animal_named(c.name).has_value());
        EXPECT_EQ(*user_art::animal_named(c.name), c.animal);
    }
    // Each animal's own name must lead back to it. The cast relies on the animals being numbered
    // from 0 without gaps.
    for (int index = 0; index < game::animal_count; ++index) {
        const auto animal = static_cast<Animal>(index);
        EXPECT_EQ(user_art::animal_named(user_art::animal_name(animal)), animal);
    }
}

// A suggestion is always the animal's full name: "hipo" is one letter away from the nickname
// "hippo", but the answer is "hippopotamus". The copy number in "kangaro (1)" does not get in the
// way.
TEST(AnimalNames, AnUnknownNameGetsTheNearestKnownOne) {
    struct Case {
        const char *name;
        const char *nearest;
    };
    for (const Case &c : {
             Case{"kangaro",       "kangaroo"    },
             Case{"hipo",          "hippopotamus"},
             Case{"tigr",          "tiger"       },
             Case{"elephnt",       "elephant"    },
             Case{"polar-bare",    "polarbear"   },
             Case{"squirel",       "squirrel"    },
             Case{"kangaro (1)",   "kangaroo"    },
             Case{"hippopot",      "hippopotamus"},
 // nothing near: no suggestion at all
             Case{"Eichhörnchen", ""            },
             Case{"IMG_2041",      ""            },
             Case{"lion",          ""            },
             Case{"rat",           ""            },
             Case{"x",             ""            },
    }) {
        SCOPED_TRACE(c.name);
        // A near miss is only suggested and never taken as a match.
        EXPECT_FALSE(user_art::animal_named(c.name).has_value());
        EXPECT_EQ(user_art::nearest_animal_name(c.name), c.nearest);
    }
}

// Picture extensions come off one after another, in either case, and the folder goes too. An
// ending that is no such extension stays, as ".bear" does in "polar.bear.png".
TEST(AnimalNames, OfAFileAreItsNameWithoutItsExtensionsHoweverMany) {
    EXPECT_EQ(user_art::name_in_file_name("pictures/camel.png.png"), "camel");
    EXPECT_EQ(user_art::name_in_file_name("Tiger.JPG.jpeg"), "Tiger");
    EXPECT_EQ(user_art::name_in_file_name("rabbit (1).webp"), "rabbit (1)");
    EXPECT_EQ(user_art::name_in_file_name("polar.bear.png"), "polar.bear");
    EXPECT_EQ(user_art::name_in_file_name("seal.HEIC"), "seal");
}

// The desktop reads an SVG document with libxml2, the web page with its own
// scan of the bytes: each case is put to both.
struct SvgReader {
    const char *name;
    // True when the document stands on its own. If false, the reference holds the text that points
    // outside, or is empty when the document is broken or its entities grow too far.
    bool (*self_contained)(const std::string &document, std::string &reference);
};
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
constexpr SvgReader svg_readers[] = {
    {"libxml2",
     [](const std::string &document, std::string &reference) {
         return user_art::svg_is_self_contained(document, reference);
     }},
    {"the page's scan",
     [](const std::string &document, std::string &reference) {
         return user_art::scanned_svg_is_self_contained(document, reference);
     }},
};

TEST(SvgReferences, InsideTheDocumentIsAllowedAndEverythingOutsideRefused) {
    struct Case {
        const char *what;
        const char *inside;    // placed in an svg element
        // The text as the reader quotes it: xlink:href is reported as href, while URL( keeps its
        // capitals.
        const char *reference; // empty when the document stands on its own
    };
    // The web address in this document type only names the definition, so it must not count as a
    // reference.
    const std::string dtd = R"x(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )x"
                            R"x("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)x";
    // The delimiter x is needed: fill:url(#g)" holds a parenthesis and a quote in a row, which
    // would end a raw string without one. The include element is refused although its href is only
    // a fragment.
    for (const Case &c : {
             Case{"a fragment",            R"x(<use href="#a"/><path id="a" d="M0 0h1v1z"/>)x",       ""                               },
             Case{"an old-style fragment", R"x(<use xlink:href="  #a"/>)x",                           ""                               },
             Case{"data in the reference", R"x(<image href="data:image/png;base64,AAAA"/>)x",         ""                               },
             Case{"a gradient by url",     R"x(<rect style="fill:url(#g)" stroke="url( '#g' )"/>)x",
                  ""                                                                                                                   },
             Case{"a file beside it",      R"x(<image href="cat.png"/>)x",                            R"x(href="cat.png")x"            },
             Case{"an address",            R"x(<use xlink:href="http://example.invalid/a.svg#x"/>)x",
                  R"x(href="http://example.invalid/a.svg#x")x"                                                                         },
             Case{"an absolute file",      R"x(<image href="file:///etc/passwd"/>)x",
                  R"x(href="file:///etc/passwd")x"                                                                                     },
             Case{"url in an attribute",   R"x(<rect fill="url(other.svg#g)"/>)x",
                  "url(other.svg#g)"                                                                                                   },
             Case{"url in a style sheet",  R"x(<style>rect { fill: URL("a.svg#g") }</style>)x",
                  R"x(URL("a.svg#g"))x"                                                                                                },
             Case{"an import",             R"x(<style><![CDATA[@import "x.css"; ]]></style>)x",
                  R"x(@import "x.css")x"                                                                                               },
             Case{"an inclusion",
                  R"x(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="#a"/>)x",          "an XInclude element (<include>)"},
    }) {
        SCOPED_TRACE(c.what);
        const std::string document =
            std::string(R"x(<svg xmlns="http://www.w3.org/2000/svg" )x"
                        R"x(xmlns:xlink="http://www.w3.org/1999/xlink">)x") +
            c.inside + "</svg>";
        // In this table an empty reference means that the document is accepted; in the next test
        // it means a broken document.
        const bool alone = *c.reference == 0;
        for (const SvgReader &reader : svg_readers) {
            SCOPED_TRACE(reader.name);
            std::string reference;
            EXPECT_EQ(reader.self_contained(document, reference), alone);
            EXPECT_EQ(reference, c.reference);
            // The same document again with a document type in front; verdict and reference must
            // both stay as they were.
            EXPECT_EQ(reader.self_contained(dtd + document, reference), alone)
                << "a document type that names its definition changes nothing";
            EXPECT_EQ(reference, c.reference);
        }
    }
}

// All of these are refused. A reference is named for a style sheet, for an external entity and for
// an address that appears only once an entity is replaced by its text; the documents that are not
// well-formed leave it empty.
TEST(SvgReferences, RefusesStyleSheetsExternalEntitiesAndBrokenDocuments) {
    struct Case {
        const char *what;
        const char *document;
        const char *reference;
    };
    // clang-format off
    for (const Case &c : {
             Case{"a style sheet",            R"x(<?xml-stylesheet href="a.css"?><svg/>)x",
                  R"x(a style sheet (<?xml-stylesheet href="a.css"?>))x"},
             Case{"an external entity",       R"x(<!DOCTYPE svg [<!ENTITY e SYSTEM "/etc/passwd">]><svg>&e;</svg>)x",
                  "an external entity (/etc/passwd)"},
             Case{"not well-formed",          "<svg><g></svg>",
                  ""},
             Case{"a second root",            "<svg/><svg/>",
                  ""},
             Case{"an entity not declared",   "<svg>&e;</svg>",
                  ""},
             Case{"in an entity",             R"x(<!DOCTYPE svg [<!ENTITY e '<image href="http://a.invalid"/>'>]><svg>&e;</svg>)x",
                  R"x(href="http://a.invalid")x"},
             Case{"in an attribute's entity", R"x(<!DOCTYPE svg [<!ENTITY e "http://a.invalid">]><svg><image href="&e;"/></svg>)x",
                  R"x(href="http://a.invalid")x"},
    }) {
        // clang-format on
        SCOPED_TRACE(c.what);
        for (const SvgReader &reader : svg_readers) {
            SCOPED_TRACE(reader.name);
            std::string reference;
            EXPECT_FALSE(reader.self_contained(c.document, reference));
            EXPECT_EQ(reference, c.reference);
        }
    }
}

// Ten entities each of ten of the one before: a billion "lol"s from a few
// hundred bytes, refused by both without being expanded.
TEST(SvgReferences, RefusesEntitiesThatGrowBeyondTheDocument) {
    // Level 0 is three bytes of text. Each level multiplies that by ten, so l9 stands for 3 * 10^9
    // bytes, while each of the nine declarations added takes 55.
    std::string document = R"x(<!DOCTYPE svg [<!ENTITY l0 "lol">)x";
    for (int level = 1; level <= 9; ++level) {
        document += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int times = 0; times < 10; ++times)
            document += "&l" + std::to_string(level - 1) + ";";
        document += "\">";
    }
    document += R"x(]><svg xmlns="http://www.w3.org/2000/svg"><text>&l9;</text></svg>)x";
    for (const SvgReader &reader : svg_readers) {
        SCOPED_TRACE(reader.name);
        // A value that must disappear: the reader has to clear the reference even when it refuses
        // without naming one.
        std::string reference = "unchanged";
        EXPECT_FALSE(reader.self_contained(document, reference));
        EXPECT_EQ(reference, "");
    }
    // An entity of another, used once, is read: libxml2 links a reference to
    // its entity's declaration, which the search must not go back through.
    const std::string few = R"x(<!DOCTYPE svg [<!ENTITY l0 "lol"><!ENTITY l1 "&l0;&l0;">]>)x"
                            R"x(<svg xmlns="http://www.w3.org/2000/svg"><text>&l1;</text></svg>)x";
    for (const SvgReader &reader : svg_readers) {
        SCOPED_TRACE(reader.name);
        std::string reference;
        // Nesting alone is no reason to refuse: l1 comes to only "lollol".
        EXPECT_TRUE(reader.self_contained(few, reference));
    }
}

// Seconds to read the document, the best of three.
template <typename Read> double seconds_reading(Read read) {
    // Larger than any real time, so the first run replaces it. The smallest of the three is kept
    // because other work on the machine can only add time.
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto started = std::chrono::steady_clock::now();
        read();
        best = std::min(
            best,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    return best;
}

// Documents made to be slow are read in about the time of a plain one of
// their size: many url( that never close, many namespaces in scope.
TEST(SvgReferences, AreReadInOnePassHoweverTheDocumentIsMade) {
    constexpr int parts = 200'000;
    std::string open_urls = "<svg><style>", plain = "<svg><style>", prefixes = "<svg";
    for (int part = 0; part < parts; ++part) {
        // Looking for the closing parenthesis from each url( to the end of the text would cost
        // about 200,000 * 1.4 million / 2 = 1.4 * 10^11 steps.
        open_urls += "url(#a ";
        // Seven bytes, as many as "url(#a ", so both documents have the same length.
        plain += "fill:a ";
        // The root declares all 200,000 prefixes, and they stay in scope for each of the elements
        // added below. Going through them at every element would take 4 * 10^10 steps.
        prefixes += " xmlns:p" + std::to_string(part) + "=\"n\"";
    }
    open_urls += "</style></svg>";
    plain += "</style></svg>";
    prefixes += ">";
    std::string plain_elements = "<svg>";
    for (int part = 0; part < parts; ++part) {
        prefixes += "<g/>";
        plain_elements += "<g/>";
    }
    prefixes += "</svg>";
    // Spaces fill the plain document up to the length of the other; the 6 leaves room for
    // "</svg>". The subtraction is unsigned and relies on the document with the prefixes being the
    // longer one.
    plain_elements += std::string(prefixes.size() - plain_elements.size() - 6, ' ') + "</svg>";
    struct Case {
        const char *what;
        // References, so the large strings are not copied into the table; they outlive the loop.
        const std::string &slow, &plain;
        bool libxml2_too; // libxml2 itself looks through the namespaces in scope
    };
    for (const Case &c : {
             Case{"url( without )",      open_urls, plain,          true },
             Case{"namespaces in scope", prefixes,  plain_elements, false},
    }) {
        SCOPED_TRACE(c.what);
        for (const SvgReader &reader : svg_readers) {
            // Comparing with a string_view compares the letters; two plain char pointers would be
            // compared by address.
            if (!c.libxml2_too && reader.name == std::string_view("libxml2"))
                continue;
            SCOPED_TRACE(reader.name);
            std::string reference;
            const double slow = seconds_reading([&] { reader.self_contained(c.slow, reference); });
            EXPECT_EQ(reference, "");
            const double plain =
                seconds_reading([&] { reader.self_contained(c.plain, reference); });
            // Reading in one pass stays far below ten times the plain time, and a quadratic search
            // goes far above it. The 0.01 s covers timer noise: at 0.005 s for the plain document
            // the bound is 0.06 s.
            EXPECT_LT(slow, 10 * plain + 0.01) << slow << " s against " << plain << " s";
        }
    }
}

// Documents near real ones, each with a few bytes changed, cut, removed or
// repeated: the page's scan says what libxml2 says of nearly all, and passes
// none in which libxml2 finds a reference.
TEST(SvgReferences, ThePagesScanAgreesWithLibxml2OnChangedDocuments) {
    // The first document has an include element and an image inside an entity; the second refers
    // only to its own fragment and nests entities, 2 * 2 * 3 = 12 times "lol" in all. Changes thus
    // start from both a refused and an accepted document.
    const std::string documents[] = {
        R"x(<?xml version="1.0"?><!DOCTYPE svg PUBLIC "a" "b" [<!ENTITY e '<image href="&f;"/>'>)x"
        R"x(<!ENTITY f "x&#38;y"><!ELEMENT svg ANY><!ATTLIST svg a CDATA "x>">]>)x"
        R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xi="http://www.w3.org/2001/XInclude">)x"
        R"x(<style><![CDATA[a{fill:url(#g)}]]></style><!-- c --><?pi data?>)x"
        R"x(<g a='&amp;&lt;&#x41;'>&e;text&f;</g><xi:include/></svg>)x",
        R"x(<!DOCTYPE svg [<!ENTITY l0 "lol"><!ENTITY l1 "&l0;&l0;&l0;"><!ENTITY l2 "&l1;&l1;">]>)x"
        R"x(<svg><text>&l2;&l2;</text><use xlink:href="#a" xmlns:xlink="http://www.w3.org/1999/xlink"/></svg>)x",
    };
    // A fixed seed, so one build meets the same documents on each run and a failure can be
    // repeated.
    std::mt19937 random(27);
    int differ = 0, rounds = 20'000;
    for (int round = 0; round < rounds; ++round) {
        std::string document = documents[round % 2];
        // One to four changes, each made to the result of the one before.
        for (int change = 0, changes = 1 + int(random() % 4); change < changes; ++change) {
            // The remainder needs a document that is not empty, which the end of this loop ensures
            // for the next change.
            const std::size_t at = random() % document.size();
            switch (random() % 4) {
            case 0:
                // Any byte value can come up, also zero and bytes that are not valid UTF-8.
                document[at] = static_cast<char>(random());
                break;
            case 1:
                // One to eight bytes; erase stops at the end of the string by itself.
                document.erase(at, 1 + random() % 8);
                break;
            case 2:
                // substr returns a copy of 0 to 19 bytes, so the document can be inserted into
                // itself.
                document.insert(at, document.substr(random() % document.size(), random() % 20));
                break;
            default:
                // Cuts off everything from this position on, which at position 0 leaves nothing.
                document.resize(at);
                break;
            }
            if (document.empty())
                document = "<";
        }
        std::string by_libxml2, by_scan;
        const bool alone_by_libxml2 = user_art::svg_is_self_contained(document, by_libxml2);
        const bool alone_by_scan = user_art::scanned_svg_is_self_contained(document, by_scan);
        // Only this direction is a failure at once: the scan may be stricter than libxml2, but may
        // not accept a document in which libxml2 named a reference.
        if (alone_by_scan && !by_libxml2.empty())
            ADD_FAILURE() << "the scan passes what refers to " << by_libxml2 << ":\n" << document;
        // Adds one when the verdicts or the reported texts differ, however many changes the
        // document had.
        differ += alone_by_libxml2 != alone_by_scan || by_libxml2 != by_scan;
    }
    // 20,000 / 500 = 40, so at most 39 documents may be read differently.
    EXPECT_LT(differ, rounds / 500) << differ << " of " << rounds << " read otherwise";
}

} // namespace
