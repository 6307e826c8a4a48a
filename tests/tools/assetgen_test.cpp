// Checks the generated resource folder against what the game loads: every picture of the
// picture list drawn once, at its listed size, the transparent touch area, the digit strip, the
// ground tiles' grass line, pieces standing on the bottom of their boxes, animations that move,
// every sound as a whole MP3 stream at one loudness, and that generation is byte-for-byte
// repeatable.
#include <gtest/gtest.h>
#include <lame.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assetgen/assetgen.h"
#include "assetgen/fonts.h"
#include "state/picture_list.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = KIRNO_BUILD_RESOURCES;

// Every sound the game plays, with the range its length should fall in: effects are short,
// the two jingles a second or so, the title music loops a few seconds, and the level music,
// played once, lasts as long as the longest level allows (3000 frames at 60 a second).
struct ExpectedSound {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

const ExpectedSound kSounds[] = {
    {"anniu.mp3", 0.03, 0.5},      {"pengzhuang.mp3", 0.05, 1.0}, {"chuansong.mp3", 0.1, 1.5},
    {"fashezidan.mp3", 0.05, 1.0}, {"zidanpeng.mp3", 0.05, 1.0},  {"tanhuang.mp3", 0.1, 1.0},
    {"baozha.mp3", 0.3, 2.0},      {"direntiao.mp3", 0.05, 1.0},  {"shengli.mp3", 0.5, 3.0},
    {"shibai.mp3", 0.5, 3.0},      {"startmusic.mp3", 3.0, 10.0}, {"game.mp3", 50.0, 50.1},
    {"launch.mp3", 0.1, 1.0},
};

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An RGBA image decoded from the resource folder.
struct Rgba {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    unsigned char Alpha(int x, int y) const {
        return pixels.get()[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

Rgba Load(const std::string& name) {
    Rgba image;
    int channels = 0;
    const std::string path = (kResources / name).string();
    image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 4));
    return image;
}

TEST(AssetgenTest, EveryListedPictureHasOneDrawingAndEveryDrawingIsListed) {
    EXPECT_EQ(kirno::assetgen::DrawingMismatches(), std::vector<std::string>{});
}

TEST(AssetgenTest, EveryPictureExistsWithItsListedSize) {
    for (const pictures::Picture& p : pictures::AllPictures()) {
        SCOPED_TRACE(p.file);
        const std::string path = (kResources / p.file).string();
        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_EQ(stbi_info(path.c_str(), &width, &height, &channels), 1) << "missing or not a PNG";
        EXPECT_EQ(width, p.width);
        EXPECT_EQ(height, p.height);
    }
}

// The lowest row of the picture that holds solid ink, or -1 when there is none.
int LowestSolidRow(const Rgba& image) {
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Alpha(x, y) > 200) {
                return y;
            }
        }
    }
    return -1;
}

// An actor's picture is centred on its box, so a piece resting on a platform shows its feet on
// the platform only if they are drawn at the box's bottom: the picture's bottom row when it is
// as tall as the box, 13.5 rows higher in the bomb's taller fuse frames (147 high, box 120).
TEST(AssetgenTest, RestingPiecesStandOnTheBottomOfTheirBox) {
    struct Standing {
        std::string name;
        int boxBottom;  // the first row below the box
    };
    std::vector<Standing> standing;
    auto family = [&standing](const pictures::Animation& frames, int boxBottom) {
        for (int n = frames.first; n <= frames.last; ++n) {
            standing.push_back({frames.frameFile(n), boxBottom});
        }
    };
    family(pictures::kWalkerWalk, 120);
    family(pictures::kTongueShooterIdle, 120);
    family(pictures::kTongueShooterWindUp, 120);
    family(pictures::kJumpingShooterIdle, 120);
    family(pictures::kBombIdle, 120);
    family({"bao", 10, 14}, 134);  // the fuse burning, before the flash
    family(pictures::kEnemyRest, 124);
    family({"npc3-", 0, 0}, 124);
    family({"xiangzi", 1, 2}, 92);
    for (const Standing& p : standing) {
        SCOPED_TRACE(p.name);
        const Rgba image = Load(p.name);
        ASSERT_NE(image.pixels, nullptr);
        const int lowest = LowestSolidRow(image);
        EXPECT_LT(lowest, p.boxBottom) << "drawn below the box";
        EXPECT_GE(lowest, p.boxBottom - 4) << "floats above the ground";
    }
}

// Every animation plays its frames in turn, so no frame may repeat the one before it (nor the
// last the first, as they loop).
TEST(AssetgenTest, AnimationFramesMove) {
    for (const pictures::Animation& a : pictures::Animations()) {
        for (int n = a.first; n <= a.last; ++n) {
            const int next = n == a.last ? a.first : n + 1;
            const std::string name = a.frameFile(n);
            const std::string nextName = a.frameFile(next);
            SCOPED_TRACE(name + " then " + nextName);
            const Rgba one = Load(name);
            const Rgba two = Load(nextName);
            ASSERT_NE(one.pixels, nullptr);
            ASSERT_NE(two.pixels, nullptr);
            if (one.width != two.width || one.height != two.height) {
                continue;
            }
            const std::size_t bytes = static_cast<std::size_t>(one.width) * one.height * 4;
            EXPECT_NE(std::memcmp(one.pixels.get(), two.pixels.get(), bytes), 0) << "same picture";
        }
    }
}

// The pieces a touch sets off glow gold round their outline in every rest frame; the enemies
// and crates, which a touch does nothing to, never do.
TEST(AssetgenTest, OnlyTouchablePiecesGlow) {
    auto glowPixels = [](const std::string& name) {
        const Rgba image = Load(name);
        EXPECT_NE(image.pixels, nullptr) << name;
        int count = 0;
        for (int y = 0; image.pixels && y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p =
                    image.pixels.get() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                const bool translucent = p[3] > 40 && p[3] < 230;
                const bool gold = p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120;
                count += translucent && gold ? 1 : 0;
            }
        }
        return count;
    };
    struct Family {
        pictures::Animation frames;
        bool touchable;
    };
    const Family families[] = {
        {pictures::kWalkerWalk, true},
        {pictures::kTongueShooterIdle, true},
        {pictures::kJumpingShooterIdle, true},
        {pictures::kBombIdle, true},
        {pictures::kEnemyRest, false},
        {pictures::kEnemyHop, false},
        {{"npc3-", 0, 0}, false},
        {{"xiangzi", 1, 2}, false},
    };
    for (const Family& family : families) {
        for (int n = family.frames.first; n <= family.frames.last; ++n) {
            const std::string name = family.frames.frameFile(n);
            SCOPED_TRACE(name);
            const int glow = glowPixels(name);
            if (family.touchable) {
                EXPECT_GT(glow, 400) << "a touchable piece without its glow";
            } else {
                EXPECT_LT(glow, 40) << "glows as if a touch would set it off";
            }
        }
    }
}

// The enemy at rest springs up on its legs and sinks into a squat: the top of its body travels
// far enough over the cycle that the dodging enemy, which plays the cycle twice as fast as the
// plain one, is seen bouncing on the spot, restless, before it ever hops.
TEST(AssetgenTest, EnemyAtRestSpringsUpAndDown) {
    int highest = 1000;
    int lowest = -1;
    for (int n = 0; n <= 5; ++n) {
        const Rgba image = Load("npc1-" + std::to_string(n) + ".png");
        ASSERT_NE(image.pixels, nullptr);
        // The first row with a run of solid ink across the body, below the horns.
        int top = -1;
        for (int y = 0; y < image.height && top < 0; ++y) {
            int run = 0;
            for (int x = 0; x < image.width && top < 0; ++x) {
                run = image.Alpha(x, y) > 200 ? run + 1 : 0;
                top = run >= 40 ? y : -1;
            }
        }
        ASSERT_GE(top, 0);
        highest = std::min(highest, top);
        lowest = std::max(lowest, top);
    }
    EXPECT_GE(lowest - highest, 10)
        << "the body's top only moves from row " << highest << " to " << lowest;
}

TEST(AssetgenTest, TouchAreaIsFullyTransparent) {
    const Rgba image = Load("110touming.png");
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.width, 110);
    ASSERT_EQ(image.height, 110);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            ASSERT_EQ(image.Alpha(x, y), 0) << "at " << x << "," << y;
        }
    }
}

// The number label cuts the strip into 20x30 cells, '0' first: each cell must hold a glyph,
// and no glyph may spill into its neighbour's cell edge.
TEST(AssetgenTest, DigitStripHoldsTenSeparateGlyphs) {
    const Rgba image = Load("shuzi.png");
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 30);
    for (int digit = 0; digit < 10; ++digit) {
        SCOPED_TRACE(digit);
        int inked = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = digit * 20; x < digit * 20 + 20; ++x) {
                inked += image.Alpha(x, y) > 128 ? 1 : 0;
            }
            EXPECT_EQ(image.Alpha(digit * 20, y), 0) << "glyph touches its cell's left edge";
        }
        EXPECT_GT(inked, 40);
    }
}

// A tile's obstacle box is 64 high and centred 20 below the tile's centre, so the walkers stand
// 12 above the centre: the first solid row of the picture must be there, with grass tufts at
// most above it.
TEST(AssetgenTest, GroundTileSurfaceMeetsObstacleTop) {
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        const Rgba image = Load("caoping" + std::to_string(type) + ".png");
        ASSERT_NE(image.pixels, nullptr);
        int firstSolidRow = -1;
        for (int y = 0; y < image.height && firstSolidRow < 0; ++y) {
            int opaque = 0;
            for (int x = 0; x < image.width; ++x) {
                opaque += image.Alpha(x, y) > 200 ? 1 : 0;
            }
            if (opaque * 10 >= image.width * 9) {
                firstSolidRow = y;
            }
        }
        EXPECT_EQ(firstSolidRow, image.height / 2 - 12);
        // The box reaches 52 below the centre; nothing is drawn lower than that.
        EXPECT_GE(image.height / 2 + 52, image.height);
    }
}

// Walks an MPEG-1 Layer III, 44.1 kHz, mono stream frame by frame (after an optional ID3v2
// tag). Returns the number of frames, or -1 when a header is bad or the last frame does not
// end exactly at the end of the file.
int CountMp3Frames(const std::vector<unsigned char>& bytes) {
    static constexpr int kKbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    std::size_t pos = 0;
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        pos = 10 + ((bytes[6] & 0x7fu) << 21 | (bytes[7] & 0x7fu) << 14 | (bytes[8] & 0x7fu) << 7 |
                    (bytes[9] & 0x7fu));
    }
    int frames = 0;
    while (pos + 4 <= bytes.size()) {
        const bool layer3Mpeg1 = bytes[pos] == 0xff && (bytes[pos + 1] & 0xfe) == 0xfa;
        const int kbps = kKbps[bytes[pos + 2] >> 4];
        const bool rate44k = ((bytes[pos + 2] >> 2) & 0x03) == 0;
        const bool mono = (bytes[pos + 3] >> 6) == 3;
        if (!layer3Mpeg1 || kbps == 0 || !rate44k || !mono) {
            return -1;
        }
        pos += static_cast<std::size_t>(144 * kbps * 1000 / 44100 + ((bytes[pos + 2] >> 1) & 1));
        ++frames;
    }
    return pos == bytes.size() ? frames : -1;
}

TEST(AssetgenTest, EverySoundIsAWholeMp3StreamOfPlausibleLength) {
    for (const ExpectedSound& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<unsigned char> bytes = ReadBytes(kResources / sound.name);
        ASSERT_GE(bytes.size(), 4u) << "missing or empty";
        const bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
        const bool frameSync = bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0;
        EXPECT_TRUE(id3 || frameSync);
        const int frames = CountMp3Frames(bytes);
        ASSERT_GT(frames, 0) << "not a well-formed 44.1 kHz mono MP3 stream";
        const double seconds = frames * 1152.0 / 44100.0;
        EXPECT_GE(seconds, sound.minSeconds);
        EXPECT_LE(seconds, sound.maxSeconds);
    }
}

// Decodes a mono MP3 file to samples in [-1, 1]; empty when it cannot.
std::vector<double> DecodeMp3(const std::vector<unsigned char>& bytes) {
    std::vector<double> out;
    hip_t decoder = hip_decode_init();
    if (decoder == nullptr) {
        return out;
    }
    // Fed a few hundred bytes at a time, the decoder gives back at most a few frames per call.
    constexpr std::size_t kChunk = 512;
    std::vector<short> left(1152 * 16);
    std::vector<short> right(1152 * 16);
    std::vector<unsigned char> chunk;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        chunk.assign(
            bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + kChunk)));
        const int n = hip_decode(decoder, chunk.data(), chunk.size(), left.data(), right.data());
        if (n < 0) {
            out.clear();
            break;
        }
        for (int i = 0; i < n; ++i) {
            out.push_back(left[static_cast<std::size_t>(i)] / 32768.0);
        }
    }
    hip_decode_exit(decoder);
    return out;
}

// Loudness as the ear roughly hears it: the signal with its deep bass cut (a first-order
// high-pass at 100 Hz, which small speakers hardly play anyway), then the mean power of its
// loudest 200 ms, counting at least 100 ms for shorter sounds, in dB.
double LoudnessDb(const std::vector<double>& samples) {
    const double a = std::exp(-2.0 * 3.141592653589793 * 100.0 / 44100.0);
    std::vector<double> power(samples.size() + 1, 0.0);
    double high = 0.0;
    double previous = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        high = a * (high + samples[i] - previous);
        previous = samples[i];
        power[i + 1] = power[i] + high * high;
    }
    const std::size_t window = 8820;
    const std::size_t shortest = 4410;
    double loudest = 1e-12;
    for (std::size_t from = 0; from < samples.size(); from += 441) {
        const std::size_t to = std::min(samples.size(), from + window);
        loudest = std::max(loudest, (power[to] - power[from]) /
                                        static_cast<double>(std::max(to - from, shortest)));
        if (to == samples.size()) {
            break;
        }
    }
    return 10.0 * std::log10(loudest);
}

// Effects and jingles play at one loudness, the music loops under them, and nothing clips:
// a sound far quieter than the rest would be lost, a far louder one would startle.
TEST(AssetgenTest, SoundsShareOneLoudnessWithoutClipping) {
    std::vector<double> effects;
    std::vector<double> music;
    for (const ExpectedSound& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<double> samples = DecodeMp3(ReadBytes(kResources / sound.name));
        ASSERT_FALSE(samples.empty()) << "does not decode";
        double peak = 0.0;
        for (double s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LT(peak, 0.999) << "clips";
        const double loudness = LoudnessDb(samples);
        const std::string name = sound.name;
        (name == "startmusic.mp3" || name == "game.mp3" ? music : effects).push_back(loudness);
    }
    ASSERT_FALSE(effects.empty());
    ASSERT_EQ(music.size(), 2u);
    const auto [quietest, loudest] = std::minmax_element(effects.begin(), effects.end());
    EXPECT_LE(*loudest - *quietest, 4.0)
        << "effects from " << *quietest << " to " << *loudest << " dB";
    for (double m : music) {
        EXPECT_LT(m, *quietest) << "music at " << m << " dB drowns the effects";
        EXPECT_GT(m, *quietest - 8.0) << "music at " << m << " dB is barely there";
    }
}

// Every file name the generator writes.
std::vector<std::string> GeneratedNames() {
    std::vector<std::string> names;
    for (const pictures::Picture& picture : pictures::AllPictures()) {
        names.push_back(picture.file);
    }
    for (const auto& sound : kirno::assetgen::SoundList()) {
        names.push_back(sound);
    }
    return names;
}

// Each generated file in dir is the build's copy, byte for byte.
void ExpectSameAsBuild(const fs::path& dir) {
    for (const std::string& name : GeneratedNames()) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> fresh = ReadBytes(dir / name);
        EXPECT_FALSE(fresh.empty());
        EXPECT_TRUE(fresh == ReadBytes(kResources / name)) << "differs from the build's copy";
    }
}

fs::path TempDir(const std::string& what) {
    const fs::path dir =
        fs::temp_directory_path() / ("kirno-assetgen-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The build's folder was written by the generator program; writing again from this process must
// give the same files byte for byte.
TEST(AssetgenTest, GenerationIsRepeatable) {
    const fs::path dir = TempDir("repeat");
    std::string error;
    ASSERT_TRUE(kirno::assetgen::GenerateAll(dir, kirno::assetgen::DefaultFontDir(), error))
        << error;
    ExpectSameAsBuild(dir);
    fs::remove_all(dir);
}

// The text is drawn with the named font files whatever fontconfig would choose: the real
// program, run where fontconfig puts DejaVu Serif before every family (as another installed
// font package may put itself before "monospace"), writes the build's files byte for byte.
TEST(AssetgenTest, FontsAFontConfigurationPrefersChangeNothing) {
    const fs::path dir = TempDir("fontconfig");
    fs::create_directories(dir);
    const fs::path config = dir / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n"
                             "<fontconfig>\n"
                             "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                             "  <match target=\"pattern\"><edit name=\"family\" mode=\"prepend\" "
                             "binding=\"strong\"><string>DejaVu Serif</string></edit></match>\n"
                             "</fontconfig>\n";
    const fs::path out = dir / "out";
    const std::string command = "FONTCONFIG_FILE='" + config.string() + "' '" +
                                KIRNO_ASSETGEN_PROGRAM + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ExpectSameAsBuild(out);
    fs::remove_all(dir);
}

// The icon theme holds the program's icon in every size and as vectors, from one drawing: each
// PNG is its size, the ones the game also lists are the same pictures, and the SVG is paths
// alone, on a page of the icon's proportions.
TEST(AssetgenTest, IconThemeHasEverySizeAndTheScalableIcon) {
    const fs::path dir = TempDir("icons");
    std::string error;
    ASSERT_TRUE(kirno::assetgen::WriteIconTheme(dir, error)) << error;
    const std::vector<int> sizes = kirno::assetgen::IconThemeSizes();
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256, 512}));
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const fs::path png = dir / "hicolor" / (side + "x" + side) / "apps" / "kirno.png";
        int w = 0, h = 0, channels = 0;
        ASSERT_EQ(stbi_info(png.c_str(), &w, &h, &channels), 1) << png;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        if (fs::exists(kResources / ("icon" + side + ".png"))) {
            EXPECT_TRUE(ReadBytes(png) == ReadBytes(kResources / ("icon" + side + ".png")));
        }
    }
    const std::vector<unsigned char> bytes = ReadBytes(dir / "hicolor/scalable/apps/kirno.svg");
    const std::string svg(bytes.begin(), bytes.end());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "a picture inside the scalable icon";
    fs::remove_all(dir);
}

// Each font file is checked to hold its face: a font folder where one file is another face, is
// missing or is no font at all is refused, naming the file, before anything is written.
TEST(AssetgenTest, RefusesAFontFileThatIsNotItsFace) {
    namespace ag = kirno::assetgen;
    const fs::path system = ag::DefaultFontDir();
    const fs::path serif = system / "truetype/dejavu/DejaVuSerif.ttf";
    ASSERT_TRUE(fs::exists(serif)) << "fonts-dejavu-core installs it";
    enum class Swap { kSerif, kOtherStyle, kMissing, kEmpty };
    struct Case {
        ag::Font font;
        Swap swap;
        const char* expected;  // in the refusal, after the file's name
    };
    const Case cases[] = {
        {ag::Font::kSans, Swap::kSerif, "holds DejaVu Serif Book, not DejaVu Sans Book"},
        {ag::Font::kSansBold, Swap::kSerif, "holds DejaVu Serif Book, not DejaVu Sans Bold"},
        {ag::Font::kMonoBold, Swap::kSerif, "holds DejaVu Serif Book, not DejaVu Sans Mono Bold"},
        {ag::Font::kSansBold, Swap::kOtherStyle, "holds DejaVu Sans Book, not DejaVu Sans Bold"},
        {ag::Font::kMonoBold, Swap::kMissing, "cannot open it as a font"},
        {ag::Font::kSans, Swap::kEmpty, "cannot open it as a font"},
    };
    const fs::path root = TempDir("fonts");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.font));
        SCOPED_TRACE(c.expected);
        fs::remove_all(root);
        fs::path swapped;
        for (const ag::FontFile& file : ag::FontFiles()) {
            const fs::path path = root / "fonts" / file.path;
            fs::create_directories(path.parent_path());
            if (file.font != c.font) {
                fs::create_symlink(system / file.path, path);
                continue;
            }
            swapped = path;
            switch (c.swap) {
                case Swap::kSerif:
                    fs::create_symlink(serif, path);
                    break;
                case Swap::kOtherStyle:
                    fs::create_symlink(system / "truetype/dejavu/DejaVuSans.ttf", path);
                    break;
                case Swap::kMissing:
                    break;
                case Swap::kEmpty:
                    std::ofstream{path};
                    break;
            }
        }
        ASSERT_FALSE(swapped.empty());
        std::string error;
        EXPECT_FALSE(ag::GenerateAll(root / "out", root / "fonts", error));
        EXPECT_EQ(error.rfind(swapped.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(root / "out")) << "wrote before it refused";
    }
    fs::remove_all(root);
}

}  // namespace
