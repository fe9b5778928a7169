#include "platform/cjk_font.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace platform
{
namespace
{
    // A CJK face opened from its file by FreeType, which maps the file: only the parts of the
    // font that are drawn are ever read into memory, where JUCE's faces made from memory copy
    // all of it (5 MB for WenQuanYi Micro Hei) before the first character can be drawn.
    class MappedFileFace : public juce::CustomTypeface
    {
    public:
        static juce::Typeface::Ptr open (const char* path)
        {
            FT_Library library = nullptr;
            FT_Face face = nullptr;
            if (FT_Init_FreeType (&library) != 0)
                return nullptr;
            if (FT_New_Face (library, path, 0, &face) != 0 || ! FT_IS_SCALABLE (face) || face->ascender <= face->descender)
            {
                if (face != nullptr)
                    FT_Done_Face (face);
                FT_Done_FreeType (library);
                return nullptr;
            }
            if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
                FT_Set_Charmap (face, face->charmaps[0]);
            return new MappedFileFace (library, face);
        }

        ~MappedFileFace() override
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
        MappedFileFace (FT_Library l, FT_Face f)
            : library (l), face (f), scale (1.0f / (float) (f->ascender - f->descender))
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
            if (auto face = MappedFileFace::open (path))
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
