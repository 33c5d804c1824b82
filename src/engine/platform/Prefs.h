#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class FileWriter;

/// The integer preference store, kept in `prefs.json` in the data directory. Every change is written
/// atomically, so a crash never leaves a broken file: through at once, or a moment later from a thread of the
/// store's own (WriteInBackground).
class Prefs {
public:
    /// Loads `file` when it exists; an unreadable file is kept aside and the store starts empty. A key whose
    /// value is not an integer is dropped with a warning and the other keys are kept. Temporary files of
    /// writes cut short are removed.
    explicit Prefs(std::filesystem::path file);
    /// Writes what is still waiting to be written.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the store now (SetInt already does; kept for the app's pause and shutdown).
    void Save();
    /// From now on the store is written on a thread of its own, so that a change does not wait for the disk
    /// (a game's frame); Flush waits for it. Without this, every change is on disk when SetInt returns.
    void WriteInBackground();
    /// Returns once every change made so far is on disk (at once when not written in the background).
    void Flush();

    [[nodiscard]] const std::map<std::string, int>& All() const { return _values; }
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::map<std::string, int> _values;
    std::unique_ptr<FileWriter> _writer;
};

} // namespace engine
