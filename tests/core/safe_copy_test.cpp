// The order of one safe copy and its refusals, over the edition's own copy
// steps on real files. Where a step cannot be made to fail by a folder of
// a test, a wrapper fails it, or tells what a race would have shown there.
#include "core/edition_copy_system.h"
#include "core/temporary_tree.h"

#include "engine/copy_file_system.h"
#include "engine/copy_progress.h"
#include "engine/copy_steps.h"
#include "engine/held_source.h"
#include "engine/safe_copy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace safe_copy_test
{

using core_test::TemporaryTree;

// The named steps at which a wrapper acts.
enum class Step {
    None,
    CopyData,
    DataCopied,
    SourceNow,
    WrittenSize,
    KeepSourceState,
    Publish,
};

// What the wrapper does there: fails with the disk-full error, or lets the
// real step run and then tells it otherwise.
enum class Act {
    Fail,
    OneByteLess,       // copyData: less reached the temporary
    SourceChanged,     // sourceNow: a program changed the source
    OneByteMore,       // writtenSize: the temporary holds more
    SourceNameIsAView, // lookAtSourceName: another file of the same data
};

class SteppedCopy final : public CopySteps
{
public:
    SteppedCopy(std::unique_ptr<CopySteps> real, Step at, Act act)
        : m_real(std::move(real)), m_at(at), m_act(act)
    {
    }

    SystemError sourceReadable() override { return m_real->sourceReadable(); }
    FileIdentity lookAtTarget() override { return m_real->lookAtTarget(); }
    SystemError checkStoredSpelling() override { return m_real->checkStoredSpelling(); }
    SystemError createTemporary() override { return m_real->createTemporary(); }
    SystemError copyData(CopyProgress& progress, std::int64_t& copied) override
    {
        if (failsAt(Step::CopyData))
            return diskFull();
        const SystemError error = m_real->copyData(progress, copied);
        if (m_act == Act::OneByteLess)
            --copied;
        return error;
    }
    SystemError dataCopied() override
    {
        return failsAt(Step::DataCopied) ? diskFull() : m_real->dataCopied();
    }
    SystemError sourceNow(FileIdentity& now) override
    {
        if (failsAt(Step::SourceNow))
            return diskFull();
        const SystemError error = m_real->sourceNow(now);
        if (m_act == Act::SourceChanged)
            now = FileIdentity(now.fileNumbers(), {now.stateNumbers()[0] + 1, now.stateNumbers()[1],
                                                   now.stateNumbers()[2]});
        return error;
    }
    SystemError writtenSize(std::int64_t& size) override
    {
        if (failsAt(Step::WrittenSize))
            return diskFull();
        const SystemError error = m_real->writtenSize(size);
        if (m_act == Act::OneByteMore)
            ++size;
        return error;
    }
    SystemError keepSourceState() override
    {
        return failsAt(Step::KeepSourceState) ? diskFull() : m_real->keepSourceState();
    }
    SystemError publish() override
    {
        return failsAt(Step::Publish) ? diskFull() : m_real->publish();
    }
    void discardTemporary() override { m_real->discardTemporary(); }
    FileIdentity lookAtSourceName() override
    {
        const FileIdentity real = m_real->lookAtSourceName();
        if (m_act != Act::SourceNameIsAView)
            return real;
        // The same data under file numbers of another file, as a share of
        // the source folder shows its files.
        return FileIdentity({real.fileNumbers()[0], real.fileNumbers()[1] + 1},
                            real.stateNumbers());
    }
    FileIdentity copyIdentity() override { return m_real->copyIdentity(); }

private:
    bool failsAt(Step step) const { return m_act == Act::Fail && m_at == step; }
    static SystemError diskFull()
    {
        return SystemError::fromSystem(core_test::kDiskFullError, false);
    }

    std::unique_ptr<CopySteps> m_real;
    Step m_at;
    Act m_act;
};

class NoProgress final : public CopyProgress
{
public:
    void copied(std::uint64_t) override {}
};

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<missing>");
}

void write(const std::filesystem::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

class SafeCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        in = tree.folder("in");
        out = tree.folder("out");
        write(in / "a.dxf", "the source's data");
        write(out / "a.dxf", "old");
    }

    // Holds in/a.dxf and copies it to out/a.dxf through the edition's
    // steps, wrapped.
    CopyResult copy(Step at = Step::None, Act act = Act::Fail)
    {
        SystemError error;
        std::unique_ptr<HeldSource> source = system.files().openSource(in / "a.dxf", error);
        EXPECT_FALSE(error.failed()) << error.code();
        if (!source)
            return {};
        SteppedCopy steps(core_test::editionCopySteps(*source, out, "a.dxf"), at, act);
        NoProgress progress;
        return copySafely(*source, steps, progress);
    }

    TemporaryTree tree;
    EditionCopySystem system;
    std::filesystem::path in;
    std::filesystem::path out;
};

TEST_F(SafeCopyTest, ReplacesTheTargetAndLeavesNothingElseBehind)
{
    const CopyResult result = copy();
    ASSERT_TRUE(result.ok()) << result.error.code();
    EXPECT_EQ(contentOf(out / "a.dxf"), "the source's data");
    EXPECT_EQ(tree.names("out"), std::vector<std::string>{"a.dxf"});
    EXPECT_EQ(contentOf(in / "a.dxf"), "the source's data");
    EXPECT_TRUE(result.source.isValid());
    EXPECT_TRUE(result.copy.isValid());
    EXPECT_FALSE(result.copy.sameFile(result.source));
    EXPECT_TRUE(result.copy.sameSizeAndModification(result.source)) << "the source's time kept";
}

TEST_F(SafeCopyTest, AFailedStepLeavesTheOldTargetAndNoTemporary)
{
    const struct {
        Step at;
        Act act;
        SystemError error;
    } cases[] = {
        {Step::CopyData, Act::Fail, SystemError::fromSystem(core_test::kDiskFullError, false)},
        {Step::DataCopied, Act::Fail, SystemError::fromSystem(core_test::kDiskFullError, false)},
        {Step::SourceNow, Act::Fail, SystemError::fromSystem(core_test::kDiskFullError, false)},
        {Step::WrittenSize, Act::Fail, SystemError::fromSystem(core_test::kDiskFullError, false)},
        {Step::KeepSourceState, Act::Fail,
         SystemError::fromSystem(core_test::kDiskFullError, false)},
        {Step::Publish, Act::Fail, SystemError::fromSystem(core_test::kDiskFullError, false)},
        // Less read than the unchanged source's size: a file system that lies.
        {Step::CopyData, Act::OneByteLess, OwnError::SizeDiffersFromRead},
        {Step::SourceNow, Act::SourceChanged, OwnError::ChangedDuringCopy},
        {Step::WrittenSize, Act::OneByteMore, OwnError::ShortCopy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.at));
        SCOPED_TRACE(int(c.act));
        const CopyResult result = copy(c.at, c.act);
        EXPECT_EQ(result.error.code(), c.error.code());
        EXPECT_EQ(contentOf(out / "a.dxf"), "old");
        EXPECT_EQ(tree.names("out"), std::vector<std::string>{"a.dxf"});
        EXPECT_EQ(contentOf(in / "a.dxf"), "the source's data");
    }
}

TEST_F(SafeCopyTest, ATargetThatIsTheSourceIsRefusedAndKept)
{
    {
        SystemError error;
        std::unique_ptr<HeldSource> source = system.files().openSource(in / "a.dxf", error);
        ASSERT_TRUE(source);
        const std::unique_ptr<CopySteps> steps = core_test::editionCopySteps(*source, in, "a.dxf");
        NoProgress progress;
        EXPECT_TRUE(copySafely(*source, *steps, progress).error.is(OwnError::SameFile));
    }
    // Read once the hold (which shares no reader's writes) is let go.
    EXPECT_EQ(contentOf(in / "a.dxf"), "the source's data");
    EXPECT_EQ(tree.names("in"), std::vector<std::string>{"a.dxf"});
}

TEST_F(SafeCopyTest, ACopyIntoAViewOfTheSourceFolderIsRefusedAsTheSameFile)
{
    // The copy took the source's own name, through the view: what is there
    // now is the source's data, and the source is not to be deleted.
    EXPECT_TRUE(copy(Step::None, Act::SourceNameIsAView).error.is(OwnError::SameFile));
}

TEST_F(SafeCopyTest, ASourceAWriterIsAtWorkOnIsNotCopied)
{
    std::ofstream writer(in / "a.dxf", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());
    SystemError error;
    std::unique_ptr<HeldSource> source = system.files().openSource(in / "a.dxf", error);
    ASSERT_TRUE(source) << error.code();
    ASSERT_EQ(source->guard(), WriterGuard::WriterAtWork);
    const std::unique_ptr<CopySteps> steps = core_test::editionCopySteps(*source, out, "a.dxf");
    NoProgress progress;
    EXPECT_TRUE(copySafely(*source, *steps, progress).error.is(OwnError::OpenForWriting));
    EXPECT_EQ(contentOf(out / "a.dxf"), "old");
    EXPECT_EQ(tree.names("out"), std::vector<std::string>{"a.dxf"});
}

} // namespace safe_copy_test
