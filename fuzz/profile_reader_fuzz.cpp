// libFuzzer target for the save file reader: any bytes must decode without a crash, and a stream
// it accepts must be exactly what the writer makes of the profile it read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/core/NrbfProfileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stream(data, size);
  const ProfileDecoding decoded = DecodeProfile(stream);
  if (decoded.profile) {
    const std::vector<std::uint8_t> rewritten = EncodeProfile(*decoded.profile);
    if (!std::equal(rewritten.begin(), rewritten.end(), stream.begin(), stream.end())) std::abort();
  } else if (decoded.problem.empty()) {
    std::abort();  // every refusal names its reason
  }
  return 0;
}
