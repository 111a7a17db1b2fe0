/*
 * Keeps settings in a map in memory, filled from a JSON file on first access and written back as a
 * whole. Reads and changes go through Load first, so the path and the stored values are in place
 * before either is used. A change only sets dirty_; Save turns it into one atomic rewrite and
 * clears the flag only on success, so a later Save or the destructor tries again. The static
 * functions at the end forward to the current World's store.
 */
#include "engine/services/PlayerPrefs.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"

namespace engine {
namespace {

using nlohmann::json;

// Settings are a handful of short values; anything far larger is not a settings file.
constexpr std::size_t kLargestReadableFile = 1 << 20;

// Keeps a damaged file beside the new one, so a later save does not destroy what could be recovered.
std::string SetAside(const std::string& path) {
  const std::string aside = path + ".damaged";
  // The empty result tells Load that nothing was moved, so its message does not promise a kept
  // copy.
  if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
  return aside;
}

// Accepts only JSON integers that fit an int and leaves `out` untouched otherwise. The parser
// stores non-negative integers as unsigned: 3000000000 takes the first branch and is refused as
// above 2147483647, while -5 takes the second and passes.
bool IntValue(const json& value, int& out) {
  constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
  // Tested first because is_number_integer is true for unsigned numbers too, and one above the
  // int64_t range would come out wrong from get<int64_t>.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > kMax) return false;
  } else if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
             value.get<int64_t>() > std::numeric_limits<int>::max()) {
    return false;
  }
  out = value.get<int>();
  return true;
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore(World& /*world*/) {}

PlayerPrefsStore::~PlayerPrefsStore() {
  // dirty_ is set only after a Load, so a store that was never used, or only read, writes nothing
  // here.
  if (dirty_) Save();
}

const std::string& PlayerPrefsStore::filePath() {
  Load();
  return path_;
}

void PlayerPrefsStore::Load() {
  if (loaded_) return;
  // Set before the read, so a missing or damaged file is tried once and the store then carries on
  // with an empty map.
  loaded_ = true;
  path_ = Application::persistentDataPath() + "/" + kFileName;

  std::string text;
  FileResult read = ReadWholeFile(path_, text, kLargestReadableFile);
  if (read.missing) return;  // first run
  std::string problem;
  json document;
  if (!read) {
    problem = read.error;
  } else {
    // The parser's message says where the text broke; it stays inside this function.
    try {
      document = json::parse(text);
    } catch (const json::exception& e) {
      problem = e.what();
    }
    // Text such as [1, 2] or 5 is valid JSON but has no names to look up, so it counts as damaged
    // too.
    if (problem.empty() && !document.is_object()) {
      problem = "expected an object of named settings";
    }
  }
  if (!problem.empty()) {
    // Whatever sits there, readable or not, is moved aside rather than overwritten by the next save.
    std::string aside = SetAside(path_);
    Log::Error(path_ + ": " + problem + "; using default settings" +
               (aside.empty() ? std::string() : " (the old file is kept as " + aside + ")"));
    return;
  }

  std::string dropped;
  for (const auto& [key, value] : document.items()) {
    // The kind is taken from how the number is written: 3 becomes an int and 3.0 a float. An
    // integer too large for an int does not fall through to float, because is_number_float is
    // false for it.
    if (int number = 0; IntValue(value, number)) {
      values_[key] = number;
    } else if (value.is_number_float() && std::isfinite(static_cast<float>(value.get<double>()))) {
      // The condition tests the value after narrowing to float, so a number like 1e300, fine as a
      // double, is left out.
      values_[key] = static_cast<float>(value.get<double>());
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      // Booleans, nulls, arrays, nested objects and integers outside the int range end here. Their
      // names are gathered so that one log line reports them together.
      dropped += (dropped.empty() ? "\"" : ", \"") + key + "\"";
    }
  }
  if (!dropped.empty()) Log::Error(path_ + ": " + dropped + " not an int, a float or a text; left out");
}

// get_if gives null when the variant holds another kind, so GetInt on a stored 2.5f returns the
// caller's default; nothing is converted. The map's transparent comparator lets find take the
// string_view without building a string.
template <class T>
T PlayerPrefsStore::Get(std::string_view key, T defaultValue) {
  Load();
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

// Setting an equal value leaves dirty_ alone, so repeating a setting causes no file write. The
// comparison includes the kind: int 1 and float 1.0 differ, and the newer one replaces the older.
void PlayerPrefsStore::Put(std::string_view key, Value value) {
  Load();
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PlayerPrefsStore::SetFloat(std::string_view key, float value) {
  // JSON has no form for these values: the library would write null, which the next Load would
  // leave out. NaN also never equals itself, so Put would see a change each time.
  if (!std::isfinite(value)) {
    Log::Warning("PlayerPrefs: \"" + std::string(key) + "\" cannot hold " + std::to_string(value) + "; unchanged");
    return;
  }
  Put(key, value);
}

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefsStore::HasKey(std::string_view key) {
  Load();
  return values_.find(key) != values_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
  Load();
  auto it = values_.find(key);
  // An absent key leaves the store unchanged, and so does not cause a write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PlayerPrefsStore::DeleteAll() {
  Load();
  if (values_.empty()) return;
  values_.clear();
  // The file keeps its old content until Save, which then writes an empty object.
  dirty_ = true;
}

bool PlayerPrefsStore::Save() {
  Load();
  // No change counts as success, so a run that only reads settings never creates or touches the
  // file.
  if (!dirty_) return true;
  // Made an object explicitly: a default json is null, and an empty map saved that way would fail
  // the object check in Load.
  json document = json::object();
  for (const auto& [key, value] : values_)
    std::visit([&document, &k = key](const auto& v) { document[k] = v; }, value);
  // Invalid UTF-8 in a key or text is replaced rather than refused, so the rest still saves.
  FileResult written = WriteFileAtomically(path_, document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  if (!written) {
    // Reported once per run of failures; the changes stay pending for the next Save.
    if (!lastSaveFailed_) Log::Error(path_ + ": " + written.error + "; settings not saved");
    lastSaveFailed_ = true;
    return false;
  }
  // Lets the next failure be logged again.
  lastSaveFailed_ = false;
  dirty_ = false;
  return true;
}

// ---- facade ----------------------------------------------------------------------------------

namespace {
PlayerPrefsStore* Store() {
  World* world = World::Current();
  return world ? &world->System<PlayerPrefsStore>() : nullptr;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  PlayerPrefsStore* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  PlayerPrefsStore* s = Store();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PlayerPrefsStore* s = Store();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PlayerPrefsStore* s = Store()) s->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (PlayerPrefsStore* s = Store()) s->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PlayerPrefsStore* s = Store()) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PlayerPrefsStore* s = Store();
  return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PlayerPrefsStore* s = Store()) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (PlayerPrefsStore* s = Store()) s->DeleteAll();
}

// The result is dropped here, so a failed write shows only in the log.
void PlayerPrefs::Save() {
  if (PlayerPrefsStore* s = Store()) s->Save();
}

}  // namespace engine
