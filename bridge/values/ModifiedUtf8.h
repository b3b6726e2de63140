#pragma once
// Native callers write text as standard UTF-8; the VM reads and writes its own modified UTF-8, in
// which a character beyond the Basic Multilingual Plane is two surrogates of three bytes each
// (where UTF-8 has one four-byte sequence) and U+0000 is the two bytes C0 80. These conversions
// sit where strings cross into and out of Java, so such text survives the round trip.
//
// Into Java: four-byte sequences become their surrogate pair; well-formed UTF-8 otherwise passes
// unchanged, and so does text that is modified UTF-8 already (encoded surrogates, C0 80), as the
// .NET bindings write it. A byte that belongs to no well-formed sequence (text in an 8-bit code
// page, a cut sequence) is taken as the Latin-1 character of that value, U+0080 to U+00FF: it
// reaches Java as that character and comes back as its UTF-8 form, never as broken text.
// Out of Java: surrogate pairs become four-byte sequences; everything else, a lone surrogate and
// the NUL bytes C0 80 included, passes unchanged.

#include <string>

#include "CommonApi.h"

namespace bvx::text {

// `utf8` as modified UTF-8: `utf8` itself when it needs no change, else `storage`'s text.
BVX_COMMON_API const char* toModifiedUtf8(const char* utf8, std::string& storage);

// `modified` (the VM's text) as standard UTF-8: `modified` itself when it needs no change, else
// `storage`'s text.
BVX_COMMON_API const char* fromModifiedUtf8(const char* modified, std::string& storage);

}  // namespace bvx::text
