/*
 * Checks that the store writes and reads whole text files below the device's data directory, and
 * what it returns when it cannot.
 */
#include <gtest/gtest.h>

#include "content/TextFileStore.h"
#include "engine/TempDir.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Services.h"

namespace {

TEST(TextFileStore, WritesAndReadsWholeFilesInTheDataDirectory) {
    engine::Log::Clear();
    enginetest::TempDir dir;
    engine::Device device(dir.Path());

    // The leading slash is relative to the data directory, not to the file system root.
    EXPECT_TRUE(TextFileStore::saveText(&device, "/notes.txt", "一行目\n二行目"));
    EXPECT_EQ(engine::ReadFile(dir / "notes.txt"), "一行目\n二行目");
    EXPECT_TRUE(TextFileStore::saveText(&device, "/notes.txt", "短い"));
    EXPECT_EQ(TextFileStore::readText(&device, "/notes.txt"), "短い") << "a second write replaces the whole file";

    // A missing file reads as an empty string plus a log line, so the return value alone does not
    // tell it from an empty file.
    EXPECT_EQ(TextFileStore::readText(&device, "/missing.txt"), "");
    EXPECT_TRUE(engine::Log::Contains("missing.txt"));
    EXPECT_FALSE(TextFileStore::saveText(&device, "/no/such/folder/notes.txt", "x"));
}

TEST(TextFileStore, WithoutADataDirectoryNothingIsWritten) {
    engine::Log::Clear();
    EXPECT_FALSE(TextFileStore::saveText(nullptr, "/notes.txt", "x"));
    EXPECT_EQ(TextFileStore::readText(nullptr, "/notes.txt"), "");
}

} // namespace
