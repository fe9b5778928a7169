#include "platform/cjk_font.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
    // A CJK face read from its file piece by piece: FreeType keeps the tables it needs to
    // find glyphs (a few hundred KB) and reads each glyph's outline when it is first drawn.
    // JUCE's faces made from memory copy all of the file first (5 MB for WenQuanYi Micro Hei),
    // and a mapped file leaves much of it resident, the kernel mapping pages around each one
    // read.
    class FileReadFace : public juce::CustomTypeface
    {
    public:
        static juce::Typeface::Ptr open (const char* path)
        {
            FT_Library library = nullptr;
            if (FT_Init_FreeType (&library) != 0)
                return nullptr;

            const int fd = ::open (path, O_RDONLY | O_CLOEXEC);
            struct stat info {};
            if (fd < 0 || ::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
            {
                if (fd >= 0)
                    ::close (fd);
                FT_Done_FreeType (library);
                return nullptr;
            }
            auto stream = std::make_unique<FT_StreamRec>();   // zeroed
            stream->descriptor.value = fd;
            stream->size = (unsigned long) info.st_size;
            stream->read = readAt;
            stream->close = [] (FT_Stream s) { ::close ((int) s->descriptor.value); };

            FT_Face face = nullptr;
            FT_Open_Args args {};
            args.flags = FT_OPEN_STREAM;
            args.stream = stream.get();
            // FreeType closes the stream when the face goes, or when opening fails.
            if (FT_Open_Face (library, &args, 0, &face) != 0 || ! FT_IS_SCALABLE (face) || face->ascender <= face->descender)
            {
                if (face != nullptr)
                    FT_Done_Face (face);
                FT_Done_FreeType (library);
                return nullptr;
            }
            if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
                FT_Set_Charmap (face, face->charmaps[0]);
            return new FileReadFace (library, face, std::move (stream));
        }

        ~FileReadFace() override
        {
            FT_Done_Face (face);
            FT_Done_FreeType (library);
        }

        // Glyphs are outlined on first use, in units of the font's height.
        bool loadGlyphIfPossible (juce::juce_wchar character) override
        {
            const auto index = FT_Get_Char_Index (face, (FT_ULong) character);
            if (FT_Load_Glyph (face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
                || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
                return false;

            OutlineToPath outline { {}, scale };
            if (FT_Outline_Decompose (&face->glyph->outline, &outlineFunctions, &outline) != 0)
                return false;
            outline.path.closeSubPath();

            addGlyph (character, outline.path, (float) face->glyph->metrics.horiAdvance * scale);
            return true;
        }

    private:
        FileReadFace (FT_Library l, FT_Face f, std::unique_ptr<FT_StreamRec> s)
            : stream (std::move (s)), library (l), face (f), scale (1.0f / (float) (f->ascender - f->descender))
        {
            setCharacteristics (f->family_name, f->style_name, (float) f->ascender * scale, L' ');
        }

        // FreeType's outline walk, drawn into a path (y grows downwards in JUCE).
        struct OutlineToPath
        {
            juce::Path path;
            float scale;

            juce::Point<float> at (const FT_Vector* v) const   { return { (float) v->x * scale, (float) -v->y * scale }; }
            static OutlineToPath& of (void* user)             { return *static_cast<OutlineToPath*> (user); }
        };

        static constexpr FT_Outline_Funcs outlineFunctions {
            [] (const FT_Vector* to, void* user)
            {
                auto& o = OutlineToPath::of (user);
                o.path.closeSubPath();
                o.path.startNewSubPath (o.at (to));
                return 0;
            },
            [] (const FT_Vector* to, void* user)
            {
                auto& o = OutlineToPath::of (user);
                o.path.lineTo (o.at (to));
                return 0;
            },
            [] (const FT_Vector* control, const FT_Vector* to, void* user)
            {
                auto& o = OutlineToPath::of (user);
                o.path.quadraticTo (o.at (control), o.at (to));
                return 0;
            },
            [] (const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
            {
                auto& o = OutlineToPath::of (user);
                o.path.cubicTo (o.at (control1), o.at (control2), o.at (to));
                return 0;
            },
            0, 0
        };

        // FreeType's reads: a seek alone (count 0) succeeds when the offset is in the file.
        static unsigned long readAt (FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count)
        {
            if (count == 0)
                return offset <= s->size ? 0 : 1;
            unsigned long done = 0;
            while (done < count)
            {
                const auto got = ::pread ((int) s->descriptor.value, buffer + done, count - done, (off_t) (offset + done));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                done += (unsigned long) got;
            }
            return done;
        }

        std::unique_ptr<FT_StreamRec> stream;   // outlives the face, which reads through it
        FT_Library library;
        FT_Face face;
        const float scale;
    };

    juce::Typeface::Ptr loadCjkFace()
    {
        static const char* candidates[] = {
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        };
        for (auto* path : candidates)
            if (auto face = FileReadFace::open (path))
                return face;
        return nullptr;
    }
}

juce::Typeface::Ptr typeface_for (const juce::Font& font)
{
    auto name = font.getTypefaceName();
    if (name != juce::Font::getDefaultSansSerifFontName() && name != "微软雅黑")
        return nullptr;

    static juce::Typeface::Ptr cjk = loadCjkFace();   // opened once, on first use
    return cjk;
}
}
