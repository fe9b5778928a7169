#include "skin/image_decoder.h"
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <jpeglib.h>

// libpng and libjpeg report errors by longjmp. Each call that may fail is made from a
// function holding nothing with a destructor, which arms the jump itself, so a jump never
// skips a destructor and never lands in a frame that has already returned.
namespace skin
{
namespace
{
    bool withinLimits (juce::uint64 width, juce::uint64 height)
    {
        return width > 0 && height > 0 && width <= (juce::uint64) maxImageSide && height <= (juce::uint64) maxImageSide
            && width * height <= (juce::uint64) maxImagePixels;
    }

    juce::String overLimits (juce::uint64 width, juce::uint64 height)
    {
        return juce::String ((juce::int64) width) + " x " + juce::String ((juce::int64) height) + " pixels is over the limit";
    }

    // The area of a width x height picture that is kept: all of it, or the part asked for
    // where it lies on the picture. Empty when the part lies wholly outside it.
    juce::Rectangle<int> keptArea (juce::uint64 width, juce::uint64 height, juce::Rectangle<int> part)
    {
        const juce::Rectangle<int> whole (0, 0, (int) width, (int) height);
        return part.isEmpty() ? whole : whole.getIntersection (part);
    }

    juce::String outsidePicture (juce::uint64 width, juce::uint64 height, juce::Rectangle<int> part)
    {
        return "the area " + part.toString() + " lies outside the " + juce::String ((juce::int64) width) + " x "
             + juce::String ((juce::int64) height) + " picture";
    }

    //============================================================================== PNG
    struct PngSource
    {
        const unsigned char* data;
        size_t size;
        size_t position;
        char error[160];
    };

    void pngError (png_structp png, png_const_charp message)
    {
        auto* source = static_cast<PngSource*> (png_get_error_ptr (png));
        std::snprintf (source->error, sizeof (source->error), "%s", message);
        png_longjmp (png, 1);
    }

    void pngWarning (png_structp, png_const_charp) {}

    void pngRead (png_structp png, png_bytep out, png_size_t count)
    {
        auto* source = static_cast<PngSource*> (png_get_io_ptr (png));
        if (count > source->size - source->position)
            png_error (png, "the file ends early");
        std::memcpy (out, source->data + source->position, count);
        source->position += count;
    }

    struct PngHeader
    {
        png_uint_32 width, height;
        bool alpha;
    };

    // The header, and JUCE's conversions: 8 bits per channel, RGB, alpha added where absent.
    bool readPngHeader (png_structp png, png_infop info, PngHeader& header)
    {
        if (setjmp (png_jmpbuf (png)))
            return false;

        png_read_info (png, info);
        int bitDepth = 0, colourType = 0;
        png_get_IHDR (png, info, &header.width, &header.height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
        const bool transparentColour = png_get_valid (png, info, PNG_INFO_tRNS) != 0;
        header.alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
        if (! withinLimits (header.width, header.height))
            return true;   // told apart by the caller

        if (bitDepth == 16)
            png_set_strip_16 (png);
        if (colourType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8 || transparentColour)
            png_set_expand (png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb (png);
        png_set_add_alpha (png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling (png);
        png_read_update_info (png, info);
        if (png_get_rowbytes (png, info) != (size_t) header.width * 4)
            png_error (png, "unexpected row layout");
        return true;
    }

    bool readPngRows (png_structp png, png_bytepp rows)
    {
        if (setjmp (png_jmpbuf (png)))
            return false;
        png_read_image (png, rows);
        png_read_end (png, nullptr);
        return true;
    }

    // The area's pixels of a picture decoded as RGBA rows of `width` pixels.
    juce::Image pngToImage (bool alpha, int width, juce::Rectangle<int> area, const unsigned char* pixels)
    {
        juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, area.getWidth(), area.getHeight(), alpha);
        const juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
        {
            auto* src = pixels + ((size_t) (area.getY() + y) * (size_t) width + (size_t) area.getX()) * 4;
            auto* dest = out.getLinePointer (y);
            for (int x = 0; x < area.getWidth(); ++x, src += 4, dest += out.pixelStride)
            {
                if (out.pixelFormat == juce::Image::ARGB)
                {
                    reinterpret_cast<juce::PixelARGB*> (dest)->setARGB (src[3], src[0], src[1], src[2]);
                    reinterpret_cast<juce::PixelARGB*> (dest)->premultiply();
                }
                else
                {
                    reinterpret_cast<juce::PixelRGB*> (dest)->setARGB (0, src[0], src[1], src[2]);
                }
            }
        }
        return image;
    }

    // libpng allocates a text chunk's declared length before it reads the chunk (its chunk
    // size limit does not cover them), so a few bytes claiming a 2 GB chunk cost 2 GB. Every
    // chunk up to the end marker must fit in the bytes the file really holds.
    bool pngChunksFit (const unsigned char* data, size_t size)
    {
        size_t at = 8;   // past the signature
        while (size - at >= 8)
        {
            const auto length = (juce::uint32) data[at] << 24 | (juce::uint32) data[at + 1] << 16
                              | (juce::uint32) data[at + 2] << 8 | (juce::uint32) data[at + 3];
            if ((juce::uint64) length + 4 > size - at - 8)   // data and CRC
                return false;
            if (std::memcmp (data + at + 4, "IEND", 4) == 0)
                return true;
            at += 8 + (size_t) length + 4;
        }
        return true;   // cut before the end marker: libpng reports it
    }

    juce::Image decodePng (const unsigned char* data, size_t size, juce::Rectangle<int> part, juce::String& whyNot)
    {
        if (size < 8 || ! pngChunksFit (data, size))
        {
            whyNot = "PNG: a chunk is longer than the file";
            return {};
        }

        PngSource source { data, size, 0, "damaged" };
        auto png = png_create_read_struct (PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning);
        auto info = png != nullptr ? png_create_info_struct (png) : nullptr;
        if (info == nullptr)
        {
            png_destroy_read_struct (&png, nullptr, nullptr);
            whyNot = "out of memory";
            return {};
        }

        png_set_read_fn (png, &source, pngRead);
        png_set_user_limits (png, (png_uint_32) maxImageSide, (png_uint_32) maxImageSide);
        png_set_chunk_malloc_max (png, 8 * 1024 * 1024);   // text and colour profile chunks

        juce::Image image;
        PngHeader header {};
        if (! readPngHeader (png, info, header))
        {
            whyNot = "PNG: " + juce::String (source.error);
        }
        else if (! withinLimits (header.width, header.height))
        {
            whyNot = overLimits (header.width, header.height);
        }
        else if (keptArea (header.width, header.height, part).isEmpty())
        {
            whyNot = outsidePicture (header.width, header.height, part);
        }
        else
        {
            const auto stride = (size_t) header.width * 4;
            juce::HeapBlock<unsigned char> pixels (stride * header.height);
            juce::HeapBlock<png_bytep> rows (header.height);
            if (pixels == nullptr || rows == nullptr)
            {
                whyNot = "out of memory";
            }
            else
            {
                for (png_uint_32 y = 0; y < header.height; ++y)
                    rows[y] = pixels + stride * y;
                if (readPngRows (png, rows))
                    image = pngToImage (header.alpha, (int) header.width, keptArea (header.width, header.height, part), pixels);
                else
                    whyNot = "PNG: " + juce::String (source.error);
            }
        }
        png_destroy_read_struct (&png, &info, nullptr);
        return image;
    }

    //============================================================================== JPEG
    // Progressive files may carry any number of scans, each a pass over the whole picture.
    constexpr int maxJpegScans = 1000;

    struct JpegErrors
    {
        jpeg_error_mgr manager;   // first: libjpeg sees only this part
        jmp_buf jump;
        char message[JMSG_LENGTH_MAX];
    };

    [[noreturn]] void jpegFail (j_common_ptr jpeg)
    {
        auto* errors = reinterpret_cast<JpegErrors*> (jpeg->err);
        (*jpeg->err->format_message) (jpeg, errors->message);
        longjmp (errors->jump, 1);
    }

    // A warning tells of damaged data (a file cut short, a broken code): the picture is
    // taken as damaged, as a missing one would be, rather than drawn half grey.
    void jpegMessage (j_common_ptr jpeg, int level)
    {
        if (level < 0)
            jpegFail (jpeg);
    }

    void jpegProgress (j_common_ptr jpeg)
    {
        auto* d = reinterpret_cast<j_decompress_ptr> (jpeg);
        if (d->input_scan_number > maxJpegScans)
        {
            auto* errors = reinterpret_cast<JpegErrors*> (jpeg->err);
            std::snprintf (errors->message, sizeof (errors->message), "more than %d scans", maxJpegScans);
            longjmp (errors->jump, 1);
        }
    }

    bool createJpeg (j_decompress_ptr d, JpegErrors& errors)
    {
        if (setjmp (errors.jump))
            return false;
        jpeg_create_decompress (d);
        return true;
    }

    bool readJpegHeader (j_decompress_ptr d, JpegErrors& errors, const unsigned char* data, size_t size)
    {
        if (setjmp (errors.jump))
            return false;
        jpeg_mem_src (d, data, (unsigned long) size);
        jpeg_read_header (d, TRUE);
        return true;
    }

    bool startJpeg (j_decompress_ptr d, JpegErrors& errors)
    {
        if (setjmp (errors.jump))
            return false;
        d->out_color_space = JCS_RGB;
        jpeg_start_decompress (d);
        return d->output_components == 3;
    }

    // The area's part of each row straight into the image's lines, in JUCE's layout (RGB, or
    // opaque ARGB where the platform's images always carry alpha).
    struct JpegTarget
    {
        unsigned char* firstLine;
        int lineStride, pixelStride;
        bool argb;
        juce::Rectangle<int> area;
        unsigned char* row;   // one decoded row, RGB
    };

    bool readJpegRows (j_decompress_ptr d, JpegErrors& errors, const JpegTarget& target)
    {
        if (setjmp (errors.jump))
            return false;
        // Every row is read to the end: libjpeg finishes only a picture read whole.
        while (d->output_scanline < d->output_height)
        {
            const auto y = (int) d->output_scanline - target.area.getY();
            JSAMPROW row = target.row;
            jpeg_read_scanlines (d, &row, 1);
            if (y < 0 || y >= target.area.getHeight())
                continue;
            auto* dest = target.firstLine + (size_t) y * (size_t) target.lineStride;
            const auto* src = target.row + (size_t) target.area.getX() * 3;
            for (int x = 0; x < target.area.getWidth(); ++x, src += 3, dest += target.pixelStride)
            {
                if (target.argb)
                    reinterpret_cast<juce::PixelARGB*> (dest)->setARGB (0xff, src[0], src[1], src[2]);
                else
                    reinterpret_cast<juce::PixelRGB*> (dest)->setARGB (0xff, src[0], src[1], src[2]);
            }
        }
        jpeg_finish_decompress (d);
        return true;
    }

    juce::Image decodeJpeg (const unsigned char* data, size_t size, juce::Rectangle<int> part, juce::String& whyNot)
    {
        jpeg_decompress_struct d {};
        JpegErrors errors {};
        d.err = jpeg_std_error (&errors.manager);
        errors.manager.error_exit = jpegFail;
        errors.manager.emit_message = jpegMessage;
        jpeg_progress_mgr progress {};
        progress.progress_monitor = jpegProgress;

        if (! createJpeg (&d, errors))
        {
            whyNot = "JPEG: " + juce::String (errors.message);
            return {};
        }
        d.progress = &progress;
        d.mem->max_memory_to_use = 512L * 1024 * 1024;

        juce::Image image;
        if (! readJpegHeader (&d, errors, data, size))
        {
            whyNot = "JPEG: " + juce::String (errors.message);
        }
        else if (! withinLimits (d.image_width, d.image_height))
        {
            whyNot = overLimits (d.image_width, d.image_height);
        }
        else if (keptArea (d.image_width, d.image_height, part).isEmpty())
        {
            whyNot = outsidePicture (d.image_width, d.image_height, part);
        }
        else if (! startJpeg (&d, errors))
        {
            whyNot = "JPEG: " + juce::String (errors.message[0] != 0 ? errors.message : "not an RGB picture");
        }
        else
        {
            const auto area = keptArea (d.output_width, d.output_height, part);
            juce::Image decoded (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
            juce::HeapBlock<unsigned char> row ((size_t) d.output_width * 3);
            bool ok = false;
            {
                const juce::Image::BitmapData out (decoded, juce::Image::BitmapData::writeOnly);
                ok = row != nullptr
                  && readJpegRows (&d, errors, { out.getLinePointer (0), out.lineStride, out.pixelStride, out.pixelFormat == juce::Image::ARGB, area, row });
            }
            if (ok)
                image = decoded;
            else
                whyNot = "JPEG: " + juce::String (errors.message[0] != 0 ? errors.message : "out of memory");
        }
        jpeg_destroy_decompress (&d);
        return image;
    }
}

juce::Image decode_image (const void* data, size_t size, juce::String& whyNot, juce::Rectangle<int> part)
{
    auto* bytes = static_cast<const unsigned char*> (data);
    if (size >= 8 && png_sig_cmp (bytes, 0, 8) == 0)
        return decodePng (bytes, size, part, whyNot);
    if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return decodeJpeg (bytes, size, part, whyNot);
    whyNot = "neither a PNG nor a JPEG picture";
    return {};
}
}
