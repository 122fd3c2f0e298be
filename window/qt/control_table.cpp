/*
 * Converts a control row's design rectangle from twips to pixels, number by number.
 */
#include "window/qt/control_table.h"

QRect twipsToPixels(const ControlRow& row)
{
    return {twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width),
            twipsToPixels(row.height)};
}
