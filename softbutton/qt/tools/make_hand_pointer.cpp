// Draws the hand pointer picture softbutton/qt/hand_pointer.png: 32 x 32
// pixels in 16 colours, a hand with the index finger up, black outline,
// white fill, hot spot (4, 0) (kept in the PNG's text entry "HotSpot").
// Not part of the build; rebuild the picture with
//   g++ -std=c++20 -fPIC make_hand_pointer.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o make_hand_pointer && QT_QPA_PLATFORM=offscreen ./make_hand_pointer out.png
#include <QGuiApplication>
#include <QImage>

#include <array>
#include <cstdio>

namespace
{

// '.' transparent, 'X' black outline, 'o' white fill.
constexpr std::array<const char*, 21> kRows{{
    "....XX..........", "...XooX.........", "...XooX.........", "...XooX.........",
    "...XooX.........", "...XooXXX.......", "...XooXooXXX....", "...XooXooXooXX..",
    "...XooXooXooXoX.", "XX.XooXooXooXoX.", "XoXXooooooooXoX.", "XooXooooooooooX.",
    ".XooooooooooooX.", ".XooooooooooooX.", "..XoooooooooooX.", "..XoooooooooooX.",
    "...XooooooooooX.", "...XoooooooooX..", "....XooooooooX..", "....XooooooooX..",
    "....XXXXXXXXXX..",
}};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_hand_pointer <out.png>\n");
        return 2;
    }
    QImage image(32, 32, QImage::Format_Indexed8);
    // The sixteen classic colours, with the first one transparent.
    const QList<QRgb> table{
        qRgba(0, 0, 0, 0), qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(128, 0, 0),
        qRgb(0, 128, 0),   qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128),
        qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),
        qRgb(0, 255, 0),   qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255)};
    image.setColorTable(table);
    image.fill(0);
    for (int y = 0; y < int(kRows.size()); ++y) {
        for (int x = 0; kRows[y][x] != '\0'; ++x) {
            const char c = kRows[y][x];
            if (c == 'X')
                image.setPixel(x, y, 1);
            else if (c == 'o')
                image.setPixel(x, y, 2);
        }
    }
    image.setText(QStringLiteral("HotSpot"), QStringLiteral("4,0"));
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
