// A deterministic mutation run over the three file formats the program reads: thousands of
// damaged .spec, language and element files must give a result or a failure status, never a
// crash or a read outside the data (this test also runs under AddressSanitizer and UBSan).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "EmissionLineLibrary.h"
#include "LanguageLoader.h"
#include "SpectrumFile.h"
#include "TextCodec.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16Bytes;
using testing::Utf16BigEndianWithBom;
using testing::Utf16BytesWithBom;

constexpr int kCasesPerFormat = 4000;
// Cases 0, 20, 40 and so on go through a real file, 200 out of 4000. The others call the parser on
// the bytes in memory, which avoids the cost of writing a file.
constexpr int kEveryNthThroughAFile = 20;

// splitmix64: a small generator whose sequence is the same on every run and machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        // The state moves on by a fixed odd step and the mixing works on a copy. Unsigned
        // arithmetic wraps by definition, so overflow is intended and gives the same sequence
        // everywhere.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Results run from 0 to bound - 1. A bound of 0 gives 0, since the remainder by zero is
    // undefined.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }

private:
    std::uint64_t state;
};

// Applies one to four random edits: bit flips, byte changes, insertions of format tokens,
// deletions, duplications and truncations.
std::string Mutate(std::string bytes, Random& random, const std::vector<std::string>& tokens) {
    const std::size_t edits = 1 + random.Below(4);
    for (std::size_t e = 0; e < edits; ++e) {
        // The position may equal the size, meaning the end of the data. insert, erase, substr and
        // resize all accept that, and it also works for an empty string.
        const std::size_t at = random.Below(bytes.size() + 1);
        switch (random.Below(7)) {
        case 0:
            if (!bytes.empty()) {
                // Changing a byte needs an existing one, so a position at the end is moved back to
                // the last byte. The check for emptiness comes first because size() - 1 would wrap
                // around for an empty string.
                bytes[std::min(at, bytes.size() - 1)] ^= static_cast<char>(1u << random.Below(8));
            }
            break;
        case 1:
            if (!bytes.empty()) {
                bytes[std::min(at, bytes.size() - 1)] = static_cast<char>(random.Next());
            }
            break;
        case 2:
            bytes.insert(at, tokens[random.Below(tokens.size())]);
            break;
        case 3:
            // Up to 15 bytes go. erase stops at the end of the string by itself, so the count
            // needs no limit.
            bytes.erase(at, random.Below(16));
            break;
        case 4: {
            // The piece is copied out before the insertion, which can move or overwrite the bytes
            // it came from.
            const std::string piece = bytes.substr(at, random.Below(64));
            bytes.insert(random.Below(bytes.size() + 1), piece);
            break;
        }
        case 5:
            bytes.resize(at);
            break;
        default:
            // Inserting one or three bytes shifts the rest of a UTF-16 text by an odd amount, so
            // the units after it are read from the halves of two neighbours.
            bytes.insert(at, std::string(1 + random.Below(3), '\0'));
            break;
        }
    }
    return bytes;
}

// Both the 8-bit and the UTF-16 forms of each token.
std::vector<std::string> Tokens(std::initializer_list<const char*> texts) {
    std::vector<std::string> tokens;
    for (const char* text : texts) {
        tokens.emplace_back(text);
        // The UTF-16 form matches tokens inside the encoded text, and the 8-bit form matches the
        // data rows of a spectrum or damages the encoded parts.
        tokens.push_back(Utf16Bytes(text));
    }
    return tokens;
}

void RunMutations(std::uint64_t seed, const std::vector<std::string>& seeds, const std::vector<std::string>& tokens,
                  const std::function<void(const std::string&, bool throughFile)>& check) {
    // One generator runs through all cases, so a case depends on those before it. To reproduce
    // case 500, run from the start with the same seed.
    Random random(seed);
    for (int i = 0; i < kCasesPerFormat; ++i) {
        const std::string bytes = Mutate(seeds[random.Below(seeds.size())], random, tokens);
        check(bytes, i % kEveryNthThroughAFile == 0);
        // A fatal assertion inside the check leaves just that function, so the loop has to ask for
        // failures itself. It stops at the first one and names the case and the seed.
        if (::testing::Test::HasFailure()) {
            FAIL() << "case " << i << " of seed " << seed;
        }
    }
}

TEST(FileFuzz, SpectrumFiles) {
    // The braces zero all fields. tm_year counts from 1900 and tm_mday from 1, so a day left at 0
    // would not be a valid date.
    std::tm date{};
    date.tm_year = 124;
    date.tm_mday = 1;
    const double x[] = {339.42, 340.1, 341.0};
    const double y[] = {1523.0, -7.25, 100000.5};
    const std::string header = EncodeUtf16LE(BuildSpectrumFileHeader("QE65C0042", "Wavelength\tCounts", date));
    // The header is UTF-16 while the data rows after it are 8-bit text. Mutations therefore also
    // hit the border between the two encodings.
    const std::vector<std::string> seeds = {
        header + FormatSpectrumRows(x, y, 3, '\t'),
        header,
        header + "1.5\t2.5\r\n3e2\t-4\n  7,8\n",
    };
    // The number tokens aim at the edges of conversion: a digit inserted next to 1e308 overflows a
    // double, e-999 underflows, and the long run of nines exceeds a 64-bit integer.
    const auto tokens = Tokens({"\n", "\t", "\r\n", "Serial Number:", "\n=========================\n", "1e308",
                                "-", ".", "e-999", "9999999999999999999999"});
    TestFolder folder;
    RunMutations(1, seeds, tokens, [&](const std::string& bytes, bool throughFile) {
        std::vector<double> wavelengths;
        std::vector<double> values;
        bool ok;
        if (throughFile) {
            ok = ReadSpectrumFile(folder.Write("f.spec", bytes), wavelengths, values) == FileStatus::Ok;
        } else {
            ok = ParseSpectrumFile(bytes, wavelengths, values) == FileStatus::Ok;
        }
        ASSERT_EQ(wavelengths.size(), values.size());
        // A row needs a line end, so there can be no more rows than newline bytes. More would mean
        // that the parser invented data or read something twice.
        ASSERT_LE(wavelengths.size(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
        if (!ok) {
            // A failed read must not leave a partial spectrum behind, so callers cannot plot half
            // a file by mistake.
            ASSERT_TRUE(wavelengths.empty());
        }
        for (const double v : wavelengths) {
            ASSERT_FALSE(std::isnan(v));
        }
    });
}

TEST(FileFuzz, LanguageFiles) {
    // The seeds cover a key ahead of the first section, a value that contains an equals sign, and
    // characters of two, three and four UTF-8 bytes. The last kind needs two units in UTF-16.
    const std::vector<std::string> seeds = {
        Utf16BytesWithBom("[%IDD_DLG_LANSET%]\r\nDLG_CAPTION=Select Language\r\nIDOK = OK\r\n"
                          "[%MENU_SECTION%]\r\nMENU_FILE=&File\r\nKEY=a=b\r\n"),
        Utf16BytesWithBom("A=1\n[%S%]\nB=\xC3\xA4\xE2\x82\xAC\xF0\x9F\x94\xAC\n"),
    };
    const auto tokens = Tokens({"[%", "%]", "=", "\r\n", "\n", " ", "\xE2\x80\xA8"});
    TestFolder folder;
    RunMutations(2, seeds, tokens, [&](const std::string& bytes, bool throughFile) {
        if (throughFile) {
            folder.Write("Language/LanguageRC.ini", bytes);
            // The settings file receives the first third of the same damaged bytes, so the loader
            // meets bad settings and bad language texts together.
            folder.Write("settings/CurLan.cfg", bytes.substr(0, bytes.size() / 3));
            CLanguageLoader loader(folder / "settings");
            loader.SetupLanguages((folder / "Language").u8string().c_str());
            std::string text;
            // The text found is not checked, because damage may remove the entry or change it. The
            // case passes if loading and lookup finish.
            loader.LookupLanguageText("IDD_DLG_LANSET", "IDOK", "default", text);
            return;
        }
        for (const _section_key_value& entry : ParseLanguageText(LanguageFileText(bytes))) {
            for (const std::string* text : {&entry.section, &entry.key, &entry.value}) {
                const std::u16string units = Utf8ToUtf16(*text);
                // Trimming again must change nothing, which shows that sections, keys and values
                // were stored without surrounding blanks.
                ASSERT_EQ(Trim(units), units);
            }
        }
    });
}

TEST(FileFuzz, ElementLibraryFiles) {
    const std::vector<std::string> seeds = {
        Utf16BytesWithBom("Element Name: Hydrogen\r\nAbbreviation: H\r\n6562.79\t500\r\n4861.35\t180\r\n"
                          "Element Name: Mercury\r\nAbbreviation: Hg\r\n4358.33\t1000"),
        Utf16BigEndianWithBom("Element Name: X\nAbbreviation: X\n1\t2\n"),
    };
    const auto tokens = Tokens({"Element Name:", "Abbreviation:", "\t", "\n", "\r\n", "1e999", "-5"});
    TestFolder folder;
    RunMutations(3, seeds, tokens, [&](const std::string& bytes, bool throughFile) {
        CEmissionLineLibrary library;
        if (throughFile) {
            library.SetLibraryFile(folder.Write("reference_line.txt", bytes).u8string().c_str());
            // The status is ignored, as a damaged file may rightly fail. A parse that stops early
            // keeps its earlier elements, so the loop below checks those too.
            library.ReadLibraryFile();
        } else {
            std::u16string text;
            if (LibraryFileText(bytes, text)) {
                library.ParseLibraryText(text);
            }
        }
        for (const auto& element : library.Elements()) {
            // This comparison also fails for not-a-number, so it covers both a negative maximum
            // and an invalid one.
            ASSERT_GE(element->largestIntensity, 0.0);
            ASSERT_FALSE(element->name.find('\n') != std::string::npos);
        }
    });
}

}  // namespace
}  // namespace sorvanta
