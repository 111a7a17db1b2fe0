/*
 * Turns a PlayerData into bytes and back through one member table, so that names, types and values
 * keep the same order on both sides. EncodeProfile pushes the records through StreamWriter;
 * DecodeProfile runs the Read functions in the same sequence over a StreamReader, which holds
 * everything but the member values to fixed expectations. A check that fails returns false, the &&
 * chains stop there, and the reader's problem text tells where. A change to the writing order
 * needs the same change in the Read functions.
 */
#include "game/core/NrbfProfileFormat.h"

#include <array>
#include <bit>
#include <cstdio>
#include <variant>

namespace {

// Record types and primitive type codes of the stream.
constexpr std::uint8_t kSerializationHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kBinaryTypePrimitive = 0;

// Written in the header and again as the object id of the class record, which makes that object
// the root of the stream.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Joins the class record to the library record, so both must carry the same number.
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "PlayerData";

// The member list is the class layout: the writer and the reader both walk this one table.
using Field = std::variant<std::int32_t PlayerData::*, float PlayerData::*, bool PlayerData::*>;
// This array and the next are indexed by Field::index(), so their order must follow the variant's
// alternatives: a float member is alternative 1 and gives code 11 and the name "Single".
constexpr std::array<std::uint8_t, 3> kPrimitiveTypeOf = {8, 11, 1};  // Int32, Single, Boolean
constexpr std::array<std::string_view, 3> kPrimitiveName = {"Int32", "Single", "Boolean"};

struct Member {
  std::string_view name;
  Field field;
};

// The row order is the stream order, and the row count is written as the member count. Adding,
// moving or retyping a row therefore makes DecodeProfile refuse files saved before the change.
const std::array<Member, 11> kMembers = {{
    {"level", &PlayerData::level},
    {"highscore", &PlayerData::highscore},
    {"coins", &PlayerData::coins},
    {"maxEnergy", &PlayerData::maxEnergy},
    {"energyFillrate", &PlayerData::energyFillrate},
    {"maxSpeed", &PlayerData::maxSpeed},
    {"acceleration", &PlayerData::acceleration},
    {"deceleration", &PlayerData::deceleration},
    {"vibration", &PlayerData::vibration},
    {"tutorialPlayed", &PlayerData::tutorialPlayed},
    {"failCounter", &PlayerData::failCounter},
}};

class StreamWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  // Low byte first on any machine, because the shifts work on the value and not on its memory: 258
  // becomes 02 01 00 00, and -1 becomes ff ff ff ff.
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }
  // The Value overloads let the member's type choose the encoding when EncodeProfile visits the
  // table. A float goes out as its bit pattern, with no rounding through text.
  void Value(std::int32_t value) { Int32(value); }
  void Value(float value) { Int32(std::bit_cast<std::int32_t>(value)); }
  void Value(bool value) { Byte(value ? 1 : 0); }
  // Length-prefixed: the UTF-8 byte count in 7-bit groups, low group first.
  void String(std::string_view text) {
    // The high bit of a byte says that another group follows. A length of 300 gives ac 02: the
    // cast keeps the low seven bits with the flag set, and 300 >> 7 leaves 2. Lengths below 128,
    // an empty string's 0 included, take the single byte after the loop.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  // Moves the buffer out, so it must be the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::string Hex(std::size_t offset) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%zx", offset);
  return text;
}

// Quotes a string read from the file, with unprintable bytes escaped and long ones cut.
std::string Quoted(std::span<const std::uint8_t> bytes) {
  // Counts bytes of the input, not characters of the result: an escaped byte takes four
  // characters. The dots after the closing quote show that the text was cut.
  constexpr std::size_t kShown = 80;
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
    const std::uint8_t c = bytes[i];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    }
  }
  return text + (bytes.size() > kShown ? "\"..." : "\"");
}

// Reads the stream front to back; the first deviation stops it and is kept in `problem`.
class StreamReader {
 public:
  // Keeps a view and no copy, so the bytes must outlive the reader.
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ExpectByte(std::uint8_t expected, std::string_view what) {
    // Taken before the read, so that the message points at the first byte of the wrong field and
    // not at the one after it.
    const std::size_t start = position_;
    std::uint8_t found = 0;
    if (!Byte(found, what)) return false;
    if (found == expected) return true;
    return Fail(start, std::string(what) + " is " + std::to_string(found) + ", expected " +
                           std::to_string(expected));
  }

  bool ExpectInt32(std::int32_t expected, std::string_view what) {
    const std::size_t start = position_;
    std::int32_t found = 0;
    if (!Int32(found, what)) return false;
    if (found == expected) return true;
    return Fail(start, std::string(what) + " is " + std::to_string(found) + ", expected " +
                           std::to_string(expected));
  }

  bool ExpectString(std::string_view expected, std::string_view what) {
    const std::size_t start = position_;
    std::uint32_t length = 0;
    if (!StringLength(length, what)) return false;
    // Must come before the subspan, which may not reach past the end. position_ never exceeds the
    // size, so the subtraction cannot wrap.
    if (length > bytes_.size() - position_) {
      return Fail(start, std::string(what) + " claims " + std::to_string(length) + " bytes, only " +
                             std::to_string(bytes_.size() - position_) + " follow");
    }
    const auto found = bytes_.subspan(position_, length);
    position_ += length;
    if (std::string_view(reinterpret_cast<const char*>(found.data()), found.size()) == expected) return true;
    return Fail(start, std::string(what) + " is " + Quoted(found) + ", expected \"" + std::string(expected) + "\"");
  }

  bool Int32(std::int32_t& value, std::string_view what) {
    // All four bytes are asked for at once, so a value cut short consumes nothing and is reported
    // at its first byte.
    if (!Available(4, what)) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bytes_[position_++]} << (8 * i);
    value = static_cast<std::int32_t>(bits);
    return true;
  }

  bool Value(std::int32_t& value, std::string_view what) { return Int32(value, what); }

  bool Value(float& value, std::string_view what) {
    std::int32_t bits = 0;
    if (!Int32(bits, what)) return false;
    value = std::bit_cast<float>(bits);
    return true;
  }

  bool Value(bool& value, std::string_view what) {
    const std::size_t start = position_;
    std::uint8_t found = 0;
    if (!Byte(found, what)) return false;
    if (found > 1) return Fail(start, std::string(what) + " is " + std::to_string(found) + ", expected 0 or 1");
    value = found == 1;
    return true;
  }

  bool ExpectEnd() {
    if (position_ == bytes_.size()) return true;
    return Fail(position_, "the file goes on after the message end");
  }

  std::string problem;

 private:
  bool Byte(std::uint8_t& value, std::string_view what) {
    if (!Available(1, what)) return false;
    value = bytes_[position_++];
    return true;
  }

  // The 7-bit groups of a non-negative 32-bit count, in the shortest form (the writer's only form).
  bool StringLength(std::uint32_t& length, std::string_view what) {
    const std::size_t start = position_;
    length = 0;
    // Five groups could carry 35 bits, more than the count may have, so the last byte gets its own
    // limit below.
    for (int group = 0; group < 5; ++group) {
      std::uint8_t byte = 0;
      if (!Byte(byte, what)) return false;
      length |= std::uint32_t{byte & 0x7fu} << (7 * group);
      if ((byte & 0x80) == 0) {
        // A closing zero group adds nothing to the number: 85 00 would mean 5, which the writer
        // puts down as 05.
        if (group > 0 && byte == 0) return Fail(start, "length of " + std::string(what) + " is not in shortest form");
        // Four groups fill bits 0 to 27, so the fifth may add just three more, for a largest
        // length of 2147483647.
        if (group == 4 && byte > 0x07) return Fail(start, "length of " + std::string(what) + " exceeds 32 bits");
        return true;
      }
    }
    return Fail(start, "length of " + std::string(what) + " runs over five bytes");
  }

  bool Available(std::size_t count, std::string_view what) {
    if (bytes_.size() - position_ >= count) return true;
    return Fail(position_, "the file ends inside " + std::string(what));
  }

  // Returns false in every case, so that a check can record its message and give up in one return
  // statement.
  bool Fail(std::size_t offset, const std::string& text) {
    problem = "at byte " + Hex(offset) + ": " + text;
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Takes 17 bytes, one for the record type and four Int32, so the library record starts at offset
// 0x11.
bool ReadHeader(StreamReader& in) {
  return in.ExpectByte(kSerializationHeader, "the record type of the serialization header") &&
         in.ExpectInt32(kRootId, "the root id") && in.ExpectInt32(kHeaderId, "the header id") &&
         in.ExpectInt32(kMajorVersion, "the major version") && in.ExpectInt32(kMinorVersion, "the minor version");
}

bool ReadLibrary(StreamReader& in) {
  return in.ExpectByte(kBinaryLibrary, "the record type of the library record") &&
         in.ExpectInt32(kLibraryId, "the library id") && in.ExpectString(kProfileLibraryName, "the library name");
}

bool ReadClass(StreamReader& in) {
  if (!in.ExpectByte(kClassWithMembersAndTypes, "the record type of the class record") ||
      !in.ExpectInt32(kRootId, "the object id") || !in.ExpectString(kClassName, "the class name") ||
      !in.ExpectInt32(static_cast<std::int32_t>(kMembers.size()), "the member count")) {
    return false;
  }
  // The class record lists all names, then all binary types, then all primitive codes. The three
  // passes cannot be merged into one loop per member without changing the layout.
  for (const Member& member : kMembers) {
    if (!in.ExpectString(member.name, "a member name")) return false;
  }
  for (const Member& member : kMembers) {
    if (!in.ExpectByte(kBinaryTypePrimitive, "the binary type of " + std::string(member.name))) return false;
  }
  for (const Member& member : kMembers) {
    const std::size_t kind = member.field.index();
    const std::string what = "the primitive type of " + std::string(member.name) + " (" +
                             std::string(kPrimitiveName[kind]) + ")";
    if (!in.ExpectByte(kPrimitiveTypeOf[kind], what)) return false;
  }
  return in.ExpectInt32(kLibraryId, "the library id of the class record");
}

// Fills the profile as it goes: after a failure the members before the bad one are already
// overwritten, so the caller must drop the object.
bool ReadValues(StreamReader& in, PlayerData& profile) {
  for (const Member& member : kMembers) {
    const std::string what = "the value of " + std::string(member.name);
    // The lambda is instantiated for each member type in Field, and that type selects the Value
    // overload that decodes it.
    if (!std::visit([&](auto field) { return in.Value(profile.*field, what); }, member.field)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeProfile(const PlayerData& profile) {
  StreamWriter out;
  out.Byte(kSerializationHeader);
  out.Int32(kRootId);
  out.Int32(kHeaderId);
  out.Int32(kMajorVersion);
  out.Int32(kMinorVersion);

  out.Byte(kBinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kProfileLibraryName);

  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(kClassName);
  out.Int32(static_cast<std::int32_t>(kMembers.size()));
  for (const Member& member : kMembers) out.String(member.name);
  for (std::size_t i = 0; i < kMembers.size(); ++i) out.Byte(kBinaryTypePrimitive);
  for (const Member& member : kMembers) out.Byte(kPrimitiveTypeOf[member.field.index()]);
  out.Int32(kLibraryId);

  // The values carry no tags or padding, 38 bytes in all: four Int32 and five Single at 4 bytes
  // each, two Boolean at 1.
  for (const Member& member : kMembers) {
    std::visit([&](auto field) { out.Value(profile.*field); }, member.field);
  }

  out.Byte(kMessageEnd);
  return out.Take();
}

ProfileDecoding DecodeProfile(std::span<const std::uint8_t> stream) {
  StreamReader in(stream);
  // Only a target to read into. It is returned once the whole stream has passed, so its starting
  // defaults never stand in for a value that could not be read.
  PlayerData profile(nullptr);
  if (ReadHeader(in) && ReadLibrary(in) && ReadClass(in) && ReadValues(in, profile) &&
      in.ExpectByte(kMessageEnd, "the record type of the message end") && in.ExpectEnd()) {
    return {profile, {}};
  }
  return {std::nullopt, std::move(in.problem)};
}
