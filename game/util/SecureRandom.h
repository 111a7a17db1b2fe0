// Random bytes from the operating system's cryptographically secure source.
#pragma once

#include <cstdint>

namespace Quenbry::Utils {

/// Where shuffles draw their bytes; tests substitute a scripted source.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint8_t NextByte() = 0;
};

/// Bytes from getrandom(2), fetched in small batches.
class SecureRandom final : public ByteSource {
 public:
  std::uint8_t NextByte() override;

 private:
  void Refill();
  std::uint8_t buffer_[64] = {};
  unsigned next_ = sizeof buffer_;
};

}  // namespace Quenbry::Utils
