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
};

/// What the progress monitor follows: each scan passes over the whole picture once more, and
/// takes its pixels from the allowance when it starts.
struct JpegProgress {
  jpeg_progress_mgr manager;
  PixelAllowance* allowance = nullptr;
  int scans_taken = 0;
  bool not_checked = false;
};

[[noreturn]] void StopDecoding(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->stop, 1);
}

/// libjpeg goes on after a warning; those that say the data is corrupt or cut short make the
/// picture damaged. Nothing is printed: the messages may carry the file's bytes.
void NoteMessage(j_common_ptr decoder, int level) {
  if (level != -1) return;
  switch (decoder->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
      reinterpret_cast<JpegErrors*>(decoder->err)->corrupt_data = true;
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
    const bool not_checked = progress.not_checked;
    const JDIMENSION width = decoder.image_width;
    const JDIMENSION height = decoder.image_height;
    jpeg_destroy_decompress(&decoder);
    return not_checked ? NotChecked("jpeg", width, height) : DamagedPicture("jpeg");
  }
  jpeg_create_decompress(&decoder);
  decoder.progress = &progress.manager;
  decoder.mem->max_memory_to_use = kMostDecoderMemory;
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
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
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  if (errors.corrupt_data) return DamagedPicture("jpeg");
  return PictureOf(ImageFile::State::kPicture, "jpeg", width, height);
}

}  // namespace emoconv::imaging
