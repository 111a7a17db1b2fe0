/*
 * Pins down the binary form of a saved profile from both sides: the exact bytes written for a
 * default profile, a lossless round trip for the shared profile cases, and the message given for
 * each kind of damage. The damage cases edit the default stream at fixed offsets, so they rely on
 * the layout that the first test spells out. Changing a member's name, order or type shifts those
 * offsets and the expected messages with them. A successful decoding carries an empty problem, a
 * refused one no profile.
 */
#include "game/core/NrbfProfileFormat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "tests/game/core/ProfileCases.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Blanks are skipped wherever they stand, so the spacing in the literals is free: "0c 02000000"
// gives the five bytes 12, 2, 0, 0, 0. Digits must come in pairs, since a last single digit would
// be dropped silently.
Bytes Hex(std::string_view digits) {
  Bytes bytes;
  std::string pair;
  for (char c : digits) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    pair += c;
    if (pair.size() == 2) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
      pair.clear();
    }
  }
  return bytes;
}

// A length-prefixed string of fewer than 128 bytes.
Bytes Text(std::string_view text) {
  Bytes bytes{static_cast<std::uint8_t>(text.size())};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(NrbfProfileFormat, DefaultProfileIsTheFixedRecordSequence) {
  const Bytes expected = Join({
      Hex("00 01000000 ffffffff 01000000 00000000"),  // header: root 1, header -1, version 1.0
      Hex("0c 02000000"), Text("Vellmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
      Hex("05 01000000"), Text("PlayerData"), Hex("0b000000"),
      Text("level"), Text("highscore"), Text("coins"), Text("maxEnergy"), Text("energyFillrate"),
      Text("maxSpeed"), Text("acceleration"), Text("deceleration"), Text("vibration"), Text("tutorialPlayed"),
      Text("failCounter"),
      Hex("00 00 00 00 00 00 00 00 00 00 00"),          // all primitive
      Hex("08 08 08 0b 0b 0b 0b 0b 01 01 08 02000000"),  // Int32 x3, Single x5, Boolean x2, Int32; library 2
      Hex("01000000 00000000 00000000"),                 // level 1, highscore 0, coins 0
      Hex("00000000 00000000 00000000 00000000 00000000 01 00 00000000"),
      Hex("0b"),
  });
  const Bytes written = EncodeProfile(PlayerData(nullptr));
  EXPECT_EQ(written, expected);
  // The values start at 0xfb = 251 and take 3*4 + 5*4 + 2 + 4 = 38 bytes; the closing byte makes
  // 290. This is an ASSERT because the next check indexes the last byte, 0x121 = 289, and must not
  // run on a shorter stream.
  ASSERT_EQ(written.size(), 290u);
  EXPECT_EQ(written[0x121], 11) << "MessageEnd closes the stream at 0x121";
}

class NrbfProfileRoundTrip : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(NrbfProfileRoundTrip, DecodesBitForBitWhatWasEncoded) {
  const ProfileDecoding decoded = DecodeProfile(EncodeProfile(GetParam().profile));
  // Stops here on a refusal, since the comparison below dereferences the profile.
  ASSERT_TRUE(decoded.profile) << decoded.problem;
  EXPECT_EQ(decoded.problem, "");
  ExpectSameProfile(*decoded.profile, GetParam().profile);
}

INSTANTIATE_TEST_SUITE_P(Profiles, NrbfProfileRoundTrip, ::testing::ValuesIn(ProfileCases()),
                         [](const auto& info) { return info.param.name; });

// One way to spoil the default stream, changed in place, with the full message expected for it.
struct Damage {
  std::string name;
  std::function<void(Bytes&)> apply;
  std::string problem;  // what the reader must say, from the offset on
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Replaces characters without changing the size, so length prefixes and later offsets stay valid.
// The text must fit inside the existing bytes, because the copy does not grow the vector.
void Overwrite(Bytes& bytes, std::size_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

class NrbfProfileRejection : public ::testing::TestWithParam<Damage> {};

// The whole message is compared, including the offset where the faulty item starts. For a string
// that is its length prefix: "coinz" is written at 0x7b but reported at 0x7a.
TEST_P(NrbfProfileRejection, NamesThePlaceAndYieldsNoProfile) {
  Bytes bytes = EncodeProfile(PlayerData(nullptr));
  // Numbers are little-endian, so clearing byte 5 turns the header id ff ff ff ff into 00 ff ff
  // ff, which is -256. String lengths hold seven bits per byte, lowest first: ff 7f means 127 +
  // 127*128 = 16383, and with the inserted byte the stream has 291 bytes, of which 291 - 24 = 267
  // follow the prefix. The pair bf 00 spells the correct length 63 but in two bytes, so it is
  // refused as overlong.
  GetParam().apply(bytes);
  const ProfileDecoding decoded = DecodeProfile(bytes);
  EXPECT_FALSE(decoded.profile);
  EXPECT_EQ(decoded.problem, GetParam().problem);
}

// Offsets in the default stream: library record 0x11 (name length 0x16), class record 0x56 (class
// name 0x5b, member count 0x66, names 0x6a, binary types 0xe1, primitive types 0xec), values 0xfb.
INSTANTIATE_TEST_SUITE_P(
    Deviations, NrbfProfileRejection,
    ::testing::Values(
        Damage{"Empty", [](Bytes& b) { b.clear(); },
               "at byte 0x0: the file ends inside the record type of the serialization header"},
        Damage{"HeaderRecordType", [](Bytes& b) { b[0] = 12; },
               "at byte 0x0: the record type of the serialization header is 12, expected 0"},
        Damage{"HeaderId", [](Bytes& b) { b[5] = 0; }, "at byte 0x5: the header id is -256, expected -1"},
        Damage{"MajorVersion", [](Bytes& b) { b[9] = 2; }, "at byte 0x9: the major version is 2, expected 1"},
        Damage{"AnotherLibrary", [](Bytes& b) { Overwrite(b, 0x17, "Vellmork"); },
               "at byte 0x16: the library name is \"Vellmork, Version=1.0.0.0, Culture=neutral, "
               "PublicKeyToken=null\", expected \"Vellmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null\""},
        Damage{"StringPastTheEnd", [](Bytes& b) { b[0x16] = 0xff, b.insert(b.begin() + 0x17, 0x7f); },
               "at byte 0x16: the library name claims 16383 bytes, only 267 follow"},
        Damage{"OverlongLength", [](Bytes& b) { b[0x16] = 0xbf, b.insert(b.begin() + 0x17, 0x00); },
               "at byte 0x16: length of the library name is not in shortest form"},
        Damage{"ObjectRecordType", [](Bytes& b) { b[0x56] = 4; },
               "at byte 0x56: the record type of the class record is 4, expected 5"},
        Damage{"AnotherClass", [](Bytes& b) { Overwrite(b, 0x5c, "OtherClass"); },
               "at byte 0x5b: the class name is \"OtherClass\", expected \"PlayerData\""},
        Damage{"MemberCount", [](Bytes& b) { b[0x66] = 12; }, "at byte 0x66: the member count is 12, expected 11"},
        Damage{"RenamedMember", [](Bytes& b) { Overwrite(b, 0x7b, "coinz"); },
               "at byte 0x7a: a member name is \"coinz\", expected \"coins\""},
        Damage{"ClassTypedMember", [](Bytes& b) { b[0xe1] = 1; },
               "at byte 0xe1: the binary type of level is 1, expected 0"},
        Damage{"SingleDeclaredAsInt32", [](Bytes& b) { b[0xef] = 8; },
               "at byte 0xef: the primitive type of maxEnergy (Single) is 8, expected 11"},
        Damage{"ClassLibraryId", [](Bytes& b) { b[0xf7] = 3; },
               "at byte 0xf7: the library id of the class record is 3, expected 2"},
        Damage{"BooleanNeitherZeroNorOne", [](Bytes& b) { b[0x11b] = 2; },
               "at byte 0x11b: the value of vibration is 2, expected 0 or 1"},
        Damage{"TruncatedValue", [](Bytes& b) { b.resize(0x11f); },
               "at byte 0x11d: the file ends inside the value of failCounter"},
        Damage{"NoMessageEnd", [](Bytes& b) { b.pop_back(); },
               "at byte 0x121: the file ends inside the record type of the message end"},
        Damage{"TrailingByte", [](Bytes& b) { b.push_back(0); },
               "at byte 0x122: the file goes on after the message end"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
