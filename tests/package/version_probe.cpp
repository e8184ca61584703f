// Prints what a file's Properties show on their Details page, one "Name=value" a line, read
// through the version calls that Explorer uses: the fixed numbers, then each string of the
// file's first translation.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// Queries a file's version resource in dependent steps: its size, a copy of the block, then
// lookups inside that copy. The lookups return pointers into the `data` buffer, so it must stay
// alive and unresized until the last print. A wrong argument count exits with 2 and a failed step
// with 1, but a missing string is only reported and the exit code stays 0.
struct Translation {
  WORD language;
  WORD codePage;
};

// Each DWORD packs two 16-bit parts, high word first: 0x00010002 and 0x00030004 print as 1.2.3.4.
void PrintNumbers(const char* name, DWORD high, DWORD low) {
  std::printf("%s=%u.%u.%u.%u\n", name, HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: version_probe FILE\n");
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
  if (size == 0) {
    std::fprintf(stderr, "version_probe: %s has no version resource\n", argv[1]);
    return 1;
  }
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(argv[1], 0, size, data.data())) {
    std::fprintf(stderr, "version_probe: cannot read the version of %s\n", argv[1]);
    return 1;
  }
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    std::fprintf(stderr, "version_probe: %s has no fixed version numbers\n", argv[1]);
    return 1;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  PrintNumbers("FileVersionNumbers", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  PrintNumbers("ProductVersionNumbers", fixed->dwProductVersionMS, fixed->dwProductVersionLS);

  // The value is an array of language and code page pairs; the length check guarantees one whole
  // entry, and only that first one is read.
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", &value, &length) ||
      length < sizeof(Translation)) {
    std::fprintf(stderr, "version_probe: %s names no translation\n", argv[1]);
    return 1;
  }
  const auto* translation = static_cast<const Translation*>(value);
  std::printf("Translation=%04x%04x\n", translation->language, translation->codePage);
  constexpr const char* kNames[] = {"FileDescription", "FileVersion",    "ProductName",
                                    "ProductVersion",  "LegalCopyright", "OriginalFilename",
                                    "InternalName"};
  for (const char* name : kNames) {
    char key[96];
    // The hex digits must be zero-padded to four each to match the table's name: 0x0409 and 0x04b0
    // give \StringFileInfo\040904b0\FileVersion.
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                  translation->codePage, name);
    if (VerQueryValueA(data.data(), key, &value, &length) && length > 0) {
      std::printf("%s=%s\n", name, static_cast<const char*>(value));
    } else {
      std::printf("%s is missing\n", name);
    }
  }
  return 0;
}
