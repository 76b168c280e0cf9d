#pragma once

#include <QString>

// Where a product keeps its files. The data folder stands for the user's
// "Application Support/<product>" folder; the application uses "Velmora",
// the reference build "VelmoraReference", so the two never share notes or
// settings. Tests construct one over a temporary folder.
class AppPaths
{
public:
    AppPaths(QString dataFolder, QString configFolder);

    // ~/.local/share/<product> and ~/.config/<product> (XDG locations).
    static AppPaths forProduct(const QString &productFolderName);

    // The product's folder in Application Support (notes.sqlite, sessions/, ...).
    QString dataFolder() const { return m_dataFolder; }
    // The folder that holds the preferences file.
    QString configFolder() const { return m_configFolder; }
    // The user-defaults file.
    QString userDefaultsFile() const;

private:
    QString m_dataFolder;
    QString m_configFolder;
};
