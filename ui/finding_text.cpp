#include "ui/finding_text.h"

#include "ui/text_codec.h"

QString FindingText(const emoconv::Finding& finding) { return DecodeCp1250Text(finding.message); }
