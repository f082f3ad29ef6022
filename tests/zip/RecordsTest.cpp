// Records, names, time stamps, percentages and the end-record search.
#include "DosDateTime.h"
#include "EntryNames.h"
#include "LittleEndian.h"
#include "Percent.h"
#include "TEndCentral.h"
#include "TMemoryStream.h"
#include "TZipHeaderInfo.h"
#include "ZipRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace brelune::zip {
namespace {

// Round-trips one central header through a memory stream. SetDirectory adds the trailing slash, so
// FileNameLength is 8 bytes of "dir/sub/" plus 5 of "a.txt", giving 13. The reader gets OEMNames
// so it decodes the stored name. The comment comes back only as its length. A pure-ASCII name
// leaves the UTF-8 flag clear and VersionMadeBy at 20.
TEST(ZipHeaderInfoTest, CentralHeaderRoundTrip) {
  TZipHeaderInfo h;
  h.SetDirectory("dir/sub");
  h.SetFileName("a.txt");
  EXPECT_EQ(h.Directory(), "dir/sub/");
  EXPECT_EQ(h.FileNameLength, 13);
  h.CRC32 = 0x12345678;
  h.CompressedSize = 10;
  h.UncompressedSize = 20;
  h.DosDateTime = 0x5A8C6E2B;
  h.ExternalAttributes = 0x21;
  h.LocalHeaderOffset = 1234;
  h.SetFileComment(std::string("note"));
  TMemoryStream s;
  h.WriteCentralHeader(s);
  // The stream must hold exactly CentralHeaderSize() bytes, so the size function and the writer
  // agree on every variable part.
  EXPECT_EQ(s.Size(), h.CentralHeaderSize());
  s.SetPosition(0);
  TZipHeaderInfo r;
  r.OEMNames = true;
  ASSERT_TRUE(r.ReadCentralHeader(s));
  EXPECT_EQ(r.Directory(), "dir/sub/");
  EXPECT_EQ(r.FileName(), "a.txt");
  EXPECT_EQ(r.CRC32, 0x12345678u);
  EXPECT_EQ(r.CompressedSize, 10);
  EXPECT_EQ(r.UncompressedSize, 20);
  EXPECT_EQ(r.ExternalAttributes, 0x21u);
  EXPECT_EQ(r.LocalHeaderOffset, 1234);
  EXPECT_EQ(r.FileCommentLength, 4);
  EXPECT_FALSE(r.FileComment().has_value());  // read on demand only
  EXPECT_EQ(r.VersionMadeBy, 20);
  EXPECT_EQ(r.Flags & kFlagUtf8Names, 0);
}

// The name is one buffer split in two, and the rarely used fields live in a
// block of their own: copies, assignments and renames keep every part.
TEST(ZipHeaderInfoTest, CopiesAndRenamesKeepEveryPart) {
  TZipHeaderInfo h;
  h.SetFileName("a.txt");
  h.SetDirectory("dir/sub");
  // The extra block is passed with an explicit length because it contains zero bytes, where a
  // plain C string would stop.
  h.SetCentralExtra(std::string("\x0a\x00\x00\x00", 4));
  h.SetKeptStoredName("stored/a.txt");
  h.SetFileComment(std::string("note"));
  h.CRC32 = 7;

  TZipHeaderInfo copy(h);
  EXPECT_EQ(copy.FullName(), "dir/sub/a.txt");
  EXPECT_EQ(copy.Directory(), "dir/sub/");
  EXPECT_EQ(copy.FileName(), "a.txt");
  EXPECT_EQ(copy.CentralExtra(), std::string("\x0a\x00\x00\x00", 4));
  EXPECT_EQ(copy.KeptStoredName(), "stored/a.txt");
  EXPECT_EQ(copy.FileComment(), std::optional<std::string>("note"));
  EXPECT_EQ(copy.CRC32, 7u);

  // Renaming the copy leaves the original alone; each part stays in place.
  copy.SetFileName("longer name.txt");
  // Emptying the directory and then setting a new one checks that the split point in the single
  // name buffer moves correctly. FileNameLength stays 15, the file part alone.
  copy.SetDirectory("");
  EXPECT_EQ(copy.FullName(), "longer name.txt");
  EXPECT_EQ(copy.FileNameLength, 15);
  copy.SetDirectory("x/");
  EXPECT_EQ(copy.FullNameView(), "x/longer name.txt");
  EXPECT_EQ(h.FullName(), "dir/sub/a.txt");

  // Assign keeps the target's comment when the source has none.
  TZipHeaderInfo plain;
  plain.SetFileName("b");
  TZipHeaderInfo target;
  target.SetFileComment(std::string("mine"));
  target.Assign(plain);
  EXPECT_EQ(target.FullName(), "b");
  EXPECT_EQ(target.FileComment(), std::optional<std::string>("mine"));
  // The extra field follows the source, which has none, while the comment does not.
  EXPECT_TRUE(target.CentralExtra().empty());

  // Cleared, nothing is left: no name, no extra, no comment.
  h.Clear();
  EXPECT_EQ(h.FullName(), "");
  EXPECT_EQ(h.FileNameLength, 0);
  EXPECT_TRUE(h.KeptStoredName().empty());
  EXPECT_FALSE(h.FileComment().has_value());
}

// A failed read must return the stream to where it started. This is checked both for a header cut
// three bytes short and for a wrong signature.
TEST(ZipHeaderInfoTest, FailedReadsLeaveTheStreamInPlace) {
  TZipHeaderInfo h;
  h.SetFileName("name.txt");
  TMemoryStream s;
  h.WriteCentralHeader(s);
  const std::string whole = s.str();
  TMemoryStream cut(whole.substr(0, whole.size() - 3));
  cut.SetPosition(0);
  TZipHeaderInfo r;
  EXPECT_FALSE(r.ReadCentralHeader(cut));
  EXPECT_EQ(cut.Position(), 0);
  // The signature matches neither header kind, and the text is longer than the 46-byte fixed
  // central header, so the failure comes from the signature check and not from a short read.
  TMemoryStream wrong("PK\x01\x03 and more than forty-six bytes of text to read here..");
  EXPECT_FALSE(r.ReadCentralHeader(wrong));
  EXPECT_FALSE(r.ReadLocalHeader(wrong));
  EXPECT_EQ(wrong.Position(), 0);
}

// An entry with only a directory has an empty file name. Its local header is the fixed 30 bytes
// plus the 7 bytes of "photos/".
TEST(ZipHeaderInfoTest, NameEndingWithSlashIsAFolder) {
  TZipHeaderInfo h;
  h.SetDirectory("photos/");
  TMemoryStream s;
  h.WriteLocalHeader(s);
  s.SetPosition(0);
  TZipHeaderInfo r;
  ASSERT_TRUE(r.ReadLocalHeader(s));
  EXPECT_EQ(r.Directory(), "photos/");
  EXPECT_EQ(r.FileName(), "");
  EXPECT_EQ(r.LocalHeaderSize(), 30 + 7);
}

// Both headers go into one stream, and writing them sets the UTF-8 flag and the UTF-8 made-by
// version on h itself. Seeking past LocalHeaderSize() lands on the central header, whose name must
// read back byte for byte.
TEST(ZipHeaderInfoTest, NonAsciiNamesAreWrittenAsFlaggedUtf8) {
  TZipHeaderInfo h;
  h.SetFileName("R\xC3\xA9sum\xC3\xA9.txt");
  TMemoryStream s;
  h.WriteLocalHeader(s);
  h.WriteCentralHeader(s);
  EXPECT_EQ(h.Flags & kFlagUtf8Names, kFlagUtf8Names);
  EXPECT_EQ(h.VersionMadeBy, kVersionMadeByUtf8);
  s.SetPosition(h.LocalHeaderSize());
  TZipHeaderInfo r;
  r.OEMNames = true;
  ASSERT_TRUE(r.ReadCentralHeader(s));
  EXPECT_EQ(r.FileName(), "R\xC3\xA9sum\xC3\xA9.txt");
}

// Each value exceeds 32 bits, so writing raises VersionNeeded to the Zip64 level.
// ReadCentralHeader leaves the 0xFFFFFFFF placeholder in place. The real values appear only after
// the test reads CentralExtraLength bytes of extra field and passes them to ApplyZip64Extra.
TEST(ZipHeaderInfoTest, Zip64FieldsAreWrittenAndRead) {
  TZipHeaderInfo h;
  h.SetFileName("big.bin");
  h.CompressedSize = 5'000'000'000;
  h.UncompressedSize = 6'000'000'000;
  h.LocalHeaderOffset = 4'500'000'000;
  TMemoryStream s;
  h.WriteCentralHeader(s);
  EXPECT_EQ(h.VersionNeeded, kVersionNeededZip64);
  s.SetPosition(0);
  TZipHeaderInfo r;
  ASSERT_TRUE(r.ReadCentralHeader(s));
  EXPECT_EQ(r.CompressedSize, 0xFFFFFFFF);
  std::string extra(r.CentralExtraLength, '\0');
  s.ReadBuffer(extra.data(), extra.size());
  r.ApplyZip64Extra(reinterpret_cast<const unsigned char*>(extra.data()), extra.size());
  EXPECT_EQ(r.CompressedSize, 5'000'000'000);
  EXPECT_EQ(r.UncompressedSize, 6'000'000'000);
  EXPECT_EQ(r.LocalHeaderOffset, 4'500'000'000);
}

// One decoding case: the stored bytes, the general-purpose flags, a made-by word whose high byte
// names the host system, which header the name came from, and the UTF-8 result expected.
struct NameCase {
  const char* stored;
  uint16_t flags;
  uint16_t versionMadeBy;
  NameOrigin origin;
  const char* expected;
};

TEST(EntryNamesTest, DecodesByFlagAndHost) {
  const NameCase cases[] = {
      {"caf\x82.txt", 0, 20, NameOrigin::CentralHeader, "caf\xC3\xA9.txt"},          // cp437
      {"caf\xC3\xA9.txt", 0x800, 20, NameOrigin::CentralHeader, "caf\xC3\xA9.txt"},  // bit 11
      {"caf\xC3\xA9.txt", 0, 0x031E, NameOrigin::CentralHeader, "caf\xC3\xA9.txt"},  // Unix, UTF-8
      {"caf\xE9.txt", 0, 0x031E, NameOrigin::CentralHeader, "caf\xE9.txt"},           // Unix: bytes
      {"caf\xE9.txt", 0, 0x0A14, NameOrigin::CentralHeader, "caf\xC3\xA9.txt"},      // other: 1252
      {"a\\b:c", 0, 0x0314, NameOrigin::CentralHeader, "a\\b:c"},                     // Unix: plain
      {"dir\\a.txt", 0, 0x0B14, NameOrigin::CentralHeader, "dir/a.txt"},              // NTFS
      {"\x80", 0, 0x0B14, NameOrigin::CentralHeader, "\xE2\x82\xAC"},                // 1252 euro
      {"dir\\a.txt", 0, 20, NameOrigin::CentralHeader, "dir/a.txt"},
      {"dir\\a.txt", 0, 0x031E, NameOrigin::CentralHeader, "dir\\a.txt"},
      {"plain/ascii.txt", 0, 0x031E, NameOrigin::LocalHeader, "plain/ascii.txt"},
  };
  // Every case runs with the last argument true, so DOS-host names are read as code page 437. The
  // stored name is streamed on failure to identify the case.
  for (const NameCase& c : cases) {
    EXPECT_EQ(DecodeEntryName(c.stored, c.flags, c.versionMadeBy, c.origin, true), c.expected)
        << c.stored;
  }
  // Without OEMConvert a DOS-host name is not read as code page 437.
  EXPECT_EQ(DecodeEntryName("caf\xE9", 0, 20, NameOrigin::CentralHeader, false), "caf\xC3\xA9");
}

TEST(EntryNamesTest, EveryCodePage437CharacterRoundTrips) {
  // Covers all 128 high byte values. Each one, mapped to UTF-8, is non-ASCII, so it is written as
  // a flagged UTF-8 name and must read back unchanged.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_TRUE(IsValidUtf8(utf8));
    TZipHeaderInfo h;
    h.SetFileName(utf8);
    TMemoryStream s;
    h.WriteCentralHeader(s);
    s.SetPosition(0);
    TZipHeaderInfo r;
    r.OEMNames = true;
    ASSERT_TRUE(r.ReadCentralHeader(s));
    EXPECT_EQ(r.FileName(), utf8);
  }
}

TEST(DosDateTimeTest, SanitisesOutOfRangeFields) {
  // Packs the DOS layout: years since 1980 in bits 25 to 31, month in 21 to 24, day in 16 to 20,
  // hour in 11 to 15, minute in 5 to 10, and seconds halved in bits 0 to 4.
  auto make = [](unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s2) {
    return ((y - 1980) << 25) | (mo << 21) | (d << 16) | (h << 11) | (mi << 5) | s2;
  };
  const uint32_t valid = make(2024, 2, 29, 23, 59, 29);
  EXPECT_EQ(SanitizeDosDateTime(valid), valid);
  // Month 0 becomes 1 and hour 24 becomes 23. In the next case month 13 becomes 12, day 0 becomes
  // 1, minute 60 becomes 59 and the seconds field 30 becomes 29. Year 2107 is clamped to 2099.
  EXPECT_EQ(SanitizeDosDateTime(make(2024, 0, 5, 10, 0, 0)), make(2024, 1, 5, 10, 0, 0));
  EXPECT_EQ(SanitizeDosDateTime(make(2024, 3, 5, 24, 0, 0)), make(2024, 3, 5, 23, 0, 0));
  EXPECT_EQ(SanitizeDosDateTime(make(2024, 13, 0, 10, 60, 30)), make(2024, 12, 1, 10, 59, 29));
  EXPECT_EQ(SanitizeDosDateTime(make(2107, 1, 1, 0, 0, 0)), make(2099, 1, 1, 0, 0, 0));
  // A valid stamp must survive conversion to time_t and back exactly.
  EXPECT_EQ(TimeToDosDateTime(DosDateTimeToTime(valid)), valid);
}

// The conversion reads the zone once (no mktime); it must still agree with
// mktime in a zone with summer time, on both sides of its changes and on a
// day normalised from an impossible date.
TEST(DosDateTimeTest, LocalTimeAgreesWithMktimeAcrossSummerTime) {
  // TZ is saved here and restored, or unset if it was absent, with tzset after each change, so the
  // zone switch does not leak into later tests.
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", "Europe/Paris", 1);
  tzset();
  auto make = [](unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi) {
    return ((y - 1980) << 25) | (mo << 21) | (d << 16) | (h << 11) | (mi << 5);
  };
  // The list includes minutes next to the spring and autumn changes, 31 February 2024, which
  // mktime rolls into March, and dates near both ends of the DOS range.
  for (const uint32_t v : {make(2025, 1, 15, 12, 0), make(2025, 3, 30, 1, 59), make(2025, 3, 30, 3, 0),
                           make(2025, 7, 1, 0, 0), make(2025, 10, 26, 1, 0), make(2025, 10, 26, 4, 0),
                           make(2024, 2, 31, 8, 30), make(1980, 1, 1, 0, 0), make(2099, 12, 31, 23, 58)}) {
    // The tm is filled from the same bit fields. tm_year counts from 1900, hence +80, and tm_mon
    // is zero-based. tm_isdst -1 makes mktime decide summer time itself.
    std::tm tm{};
    tm.tm_year = static_cast<int>(((v >> 25) & 0x7F) + 80);
    tm.tm_mon = static_cast<int>((v >> 21) & 0xF) - 1;
    tm.tm_mday = static_cast<int>((v >> 16) & 0x1F);
    tm.tm_hour = static_cast<int>((v >> 11) & 0x1F);
    tm.tm_min = static_cast<int>((v >> 5) & 0x3F);
    tm.tm_isdst = -1;
    EXPECT_EQ(DosDateTimeToTime(v), std::mktime(&tm)) << std::hex << v;
  }
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(PercentTest, RoundsHalvesToEven) {
  // Halves go to the even neighbour: 12.5 gives 12 and 37.5 gives 38. A zero or negative total
  // gives 0, and 300 of 100 is clamped to 100. The last pair is about 85.7 percent, and
  // multiplying 6e18 by 100 would exceed 64 bits.
  EXPECT_EQ(Percent(1, 8), 12);   // 12.5
  EXPECT_EQ(Percent(3, 8), 38);   // 37.5
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(2, 3), 67);
  EXPECT_EQ(Percent(5, 0), 0);
  EXPECT_EQ(Percent(5, -1), 0);
  EXPECT_EQ(Percent(300, 100), 100);
  EXPECT_EQ(Percent(6'000'000'000'000'000'000, 7'000'000'000'000'000'000), 86);
}

TEST(EndCentralTest, LocatesTheLastEndRecord) {
  TEndCentral end;
  TMemoryStream empty;
  // An empty stream counts as an archive with no entries. Yet 21 bytes, one short of the 22-byte
  // fixed end record, is rejected.
  EXPECT_TRUE(end.Locate(empty));
  EXPECT_EQ(end.TotalEntries, 0u);
  TMemoryStream tooShort(std::string(21, 'P'));
  EXPECT_FALSE(end.Locate(tooShort));

  // A comment that holds a copy of the signature 22 bytes before the end:
  // the backward search takes that later copy.
  TEndCentral written;
  written.TotalEntries = written.EntriesThisDisk = 3;
  written.CentralOffset = 100;
  // A 22-byte block starting with the end signature, with byte 10 (the low byte of the
  // total-entries field) set to 7. Placed last in the comment, it ends exactly where the stream
  // does.
  std::string fake(22, '\0');
  fake.replace(0, 4, "PK\x05\x06");
  fake[10] = 7;
  written.SetZipComment("note" + fake);
  TMemoryStream s(std::string(100, 'x'));
  s.Seek(0, SeekOrigin::End);
  written.Write(s);
  ASSERT_TRUE(end.Locate(s));
  EXPECT_EQ(end.TotalEntries, 7u);
  EXPECT_EQ(end.EndRecordOffset, s.Size() - 22);
}

TEST(EndCentralTest, ReadsZip64EndRecords) {
  // 70,000 entries do not fit in 16 bits and the offset does not fit in 32, so Write produces
  // Zip64 records. Locate must reach them and set IsZip64, and ReadComment fetches the comment
  // separately.
  TEndCentral written;
  written.TotalEntries = written.EntriesThisDisk = 70'000;
  written.CentralSize = 123;
  written.CentralOffset = 5'000'000'000;
  written.SetZipComment("hello");
  TMemoryStream s;
  written.Write(s);
  TEndCentral end;
  ASSERT_TRUE(end.Locate(s));
  EXPECT_TRUE(end.IsZip64);
  EXPECT_EQ(end.TotalEntries, 70'000u);
  EXPECT_EQ(end.CentralOffset, 5'000'000'000);
  EXPECT_EQ(end.ReadComment(s), "hello");
}

}  // namespace
}  // namespace brelune::zip
