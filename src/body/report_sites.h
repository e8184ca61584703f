#pragma once
// Where each consistency report says it comes from. The banner shows a source name and a
// number, so every report's pair is fixed here once: taken from __LINE__, it would change what
// the screen shows whenever a file is edited.

#include "body/error_report.h"

namespace quill {

struct ReportSite {
  const char* file;
  const char* expression;  // the failed condition, or empty
  unsigned line;
};

// Reading a figure.
inline constexpr ReportSite kUnrecognisedColourKind{"body", "", 182};
// Moving and colouring it.
inline constexpr ReportSite kUnknownEffectChannel{"body", "", 126};
inline constexpr ReportSite kUnknownColourKind{"body", "", 171};
// Resolving the names of a package's bitmaps and effects.
inline constexpr ReportSite kMissingShapeBitmap{"utils", "", 114};
inline constexpr ReportSite kMissingKeyframeBitmap{"utils", "index!=bmpmap.end()", 118};
inline constexpr ReportSite kMissingEffect{"utils", "index!=emap.end()", 74};

inline void ReportError(const ReportSite& site, const char* message) {
  ReportError(site.file, site.expression, message, site.line);
}

}  // namespace quill
