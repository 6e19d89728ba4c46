// SPDX-License-Identifier: MIT
// JPEG pictures, decoded by libjpeg-turbo a row at a time.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first,
#include <jpeglib.h>
// and jerror.h needs what jpeglib.h defines.
#include <jerror.h>

#include "imaging/decoders.h"

namespace emoconv::imaging {
namespace {

/// More scans than any picture needs: each one costs a pass over the picture, so a file of
/// very many small scans would take minutes.
constexpr int kMostScans = 100;

/// What the decoder needs beyond libjpeg's state: memory for a progressive picture's
/// coefficients at the largest size allowed, with some room.
constexpr long kMostDecoderMemory = 192L << 20;

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf stop;
  bool corrupt_data = false;
  bool end_missing = false;  ///< the data ended without the end marker
  /// The headers up to the first scan were read; volatile, as it is read after a jump back.
  volatile bool header_read = false;
};

/// What the progress monitor follows: each scan passes over the whole picture once more, and
/// takes its pixels from the allowance when it starts.
struct JpegProgress {
  jpeg_progress_mgr manager;
  PixelAllowance* allowance = nullptr;
  int scans_taken = 0;
  volatile bool not_checked = false;  ///< read after a jump back, like `header_read`
};

[[noreturn]] void StopDecoding(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->stop, 1);
}

/// libjpeg goes on after a warning; those that say the data is corrupt or cut short make the
/// picture damaged. The end of the data, where libjpeg puts an end marker in place of the
/// missing one, is told apart: it spoils a picture only when pixel data is missing. Nothing is
/// printed: the messages may carry the file's bytes.
void NoteMessage(j_common_ptr decoder, int level) {
  if (level != -1) return;
  auto* errors = reinterpret_cast<JpegErrors*>(decoder->err);
  switch (decoder->err->msg_code) {
    case JWRN_HIT_MARKER:  // a scan needed bits beyond its data
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
      errors->corrupt_data = true;
      break;
    case JWRN_JPEG_EOF:
      errors->end_missing = true;
      break;
    default:
      break;
  }
}

void PrintNothing(j_common_ptr) {}

void CountScans(j_common_ptr decoder) {
  if (!decoder->is_decompressor) return;
  const j_decompress_ptr picture = reinterpret_cast<j_decompress_ptr>(decoder);
  const int scan = picture->input_scan_number;
  if (scan > kMostScans) StopDecoding(decoder);
  JpegProgress& progress = *reinterpret_cast<JpegProgress*>(decoder->progress);
  const std::uint64_t pixels = std::uint64_t{picture->image_width} * picture->image_height;
  for (; progress.scans_taken < scan; ++progress.scans_taken) {
    if (!progress.allowance->Take(pixels)) {
      progress.not_checked = true;
      StopDecoding(decoder);
    }
  }
}

/// Whether the scans read bring every pixel to its full precision: one scan that holds every
/// component, or progressive scans whose last ones refined every coefficient to its last bit.
/// A file whose data ends without its end marker may have lost whole scans: then its picture
/// shows blurred, or without a colour.
bool ScansAreComplete(j_decompress_ptr decoder) {
  if (!jpeg_has_multiple_scans(decoder)) return true;
  if (!decoder->progressive_mode) return false;  // scans of some components: not told apart
  for (int component = 0; component < decoder->num_components; ++component) {
    for (int k = 0; k < DCTSIZE2; ++k) {
      if (decoder->coef_bits[component][k] != 0) return false;
    }
  }
  return true;
}

}  // namespace

ImageFile DecodeJpeg(std::string_view bytes, PixelAllowance& allowance) {
  jpeg_decompress_struct decoder{};
  JpegErrors errors{};
  JpegProgress progress{};
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = StopDecoding;
  errors.manager.emit_message = NoteMessage;
  errors.manager.output_message = PrintNothing;
  progress.manager.progress_monitor = CountScans;
  progress.allowance = &allowance;
  if (setjmp(errors.stop)) {
    const ImageFile stopped =
        progress.not_checked ? NotChecked("jpeg", decoder.image_width, decoder.image_height)
        : errors.header_read ? DamagedPicture("jpeg", decoder.image_width, decoder.image_height)
                             : DamagedPicture("jpeg");
    jpeg_destroy_decompress(&decoder);
    return stopped;
  }
  jpeg_create_decompress(&decoder);
  decoder.progress = &progress.manager;
  decoder.mem->max_memory_to_use = kMostDecoderMemory;
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
  errors.header_read = true;
  const JDIMENSION width = decoder.image_width;
  const JDIMENSION height = decoder.image_height;
  if (HasTooManyPixels(width, height)) {
    jpeg_destroy_decompress(&decoder);
    return PictureOf(ImageFile::State::kTooLarge, "jpeg", width, height);
  }
  // The pixels are only checked, not shown: the quickest ways to make them do.
  decoder.dct_method = JDCT_IFAST;
  decoder.do_fancy_upsampling = FALSE;
  decoder.do_block_smoothing = FALSE;
  jpeg_start_decompress(&decoder);
  JSAMPARRAY row =
      (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                   decoder.output_width * decoder.output_components, 1);
  while (decoder.output_scanline < decoder.output_height) jpeg_read_scanlines(&decoder, row, 1);
  // Asked while the decoder still holds the scans' state, which finishing frees.
  const bool scans_complete = ScansAreComplete(&decoder);
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  if (errors.corrupt_data || (errors.end_missing && !scans_complete)) {
    return DamagedPicture("jpeg", width, height);
  }
  return PictureOf(ImageFile::State::kPicture, "jpeg", width, height);
}

}  // namespace emoconv::imaging
