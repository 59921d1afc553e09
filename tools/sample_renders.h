#pragma once
// Sample pictures of the chart and map layers (one chart of each kind, the world
// map with a few tournament marks) and a sheet of the pictures the program draws
// itself, written as PNG files for a look at how they draw. The screenshot tool calls this beside
// its window pictures.

#include <QString>
#include <QStringList>

// Writes the samples into the folder (created when missing); returns the files
// written.
QStringList WriteSampleRenders(const QString& folder);
