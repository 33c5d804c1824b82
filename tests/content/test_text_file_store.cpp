#include <gtest/gtest.h>

#include "content/ContentReset.h"
#include "content/TextFileStore.h"
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

namespace {

TEST(TextFileStore, WritesAndReadsWholeFilesInTheDataDirectory) {
    contenttest::ContentReset reset;
    enginetest::TempDir dir;
    engine::Device device(dir.Path());
    engine::Services::Get().device = &device;

    EXPECT_TRUE(TextFileStore::saveText("/notes.txt", "一行目\n二行目"));
    EXPECT_EQ(engine::ReadFile(dir / "notes.txt"), "一行目\n二行目");
    EXPECT_TRUE(TextFileStore::saveText("/notes.txt", "短い"));
    EXPECT_EQ(TextFileStore::readText("/notes.txt"), "短い") << "a second write replaces the whole file";

    EXPECT_EQ(TextFileStore::readText("/missing.txt"), "");
    EXPECT_TRUE(engine::Log::Contains("missing.txt"));
    EXPECT_FALSE(TextFileStore::saveText("/no/such/folder/notes.txt", "x"));
}

TEST(TextFileStore, WithoutADataDirectoryNothingIsWritten) {
    contenttest::ContentReset reset;
    engine::Services::Get().device = nullptr;
    EXPECT_FALSE(TextFileStore::saveText("/notes.txt", "x"));
    EXPECT_EQ(TextFileStore::readText("/notes.txt"), "");
}

} // namespace
