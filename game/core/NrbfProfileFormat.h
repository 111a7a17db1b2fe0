// NrbfProfileFormat: the save file's bytes, one PlayerData as an MS-NRBF binary stream.
// The writer emits the one fixed layout; the reader accepts exactly that layout and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerData.h"

/// The code library recorded for PlayerData; a stream naming another library is refused.
inline constexpr std::string_view kProfileLibraryName =
    "Vellmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The complete stream: header, library, class with members and types, values, end.
std::vector<std::uint8_t> EncodeProfile(const PlayerData& profile);

struct ProfileDecoding {
  std::optional<PlayerData> profile;
  /// Empty on success; otherwise the first deviation and the byte offset where it starts.
  std::string problem;
};

/// Any deviation from the layout EncodeProfile writes, trailing bytes included, yields no profile.
ProfileDecoding DecodeProfile(std::span<const std::uint8_t> stream);
