// Small settings kept between runs as named ints, floats and texts, in "prefs.json" in the data
// folder. Read on first use; written by Save() and when the World ends with unsaved changes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

class PlayerPrefsStore final : public WorldSystem {
 public:
  explicit PlayerPrefsStore(World& world);
  ~PlayerPrefsStore() override;
  PlayerPrefsStore(const PlayerPrefsStore&) = delete;
  PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

  /// A key holds one kind of value; reading it as another kind gives the default.
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  /// Infinities and NaN cannot be stored; they are refused with a warning.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the file now if anything changed; false when writing failed (reported).
  bool Save();
  /// The file in use: set when the store first reads it.
  const std::string& filePath();

  static constexpr const char* kFileName = "prefs.json";

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  template <class T>
  T Get(std::string_view key, T defaultValue);
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool lastSaveFailed_ = false;
};

/// The current World's store; without a World, reads give defaults and writes do nothing.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
