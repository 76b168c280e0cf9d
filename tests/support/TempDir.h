#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fixture with a fresh temporary folder per test, removed afterwards.
class TempDirTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()) << "cannot create a temporary folder"; }

    QString tempPath() const { return m_dir.path(); }
    QString tempFile(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Writes a file under the folder (creating subfolders) and returns its path.
    QString writeFile(const QString &relativePath, const QByteArray &contents) const;
    static QByteArray readFile(const QString &path);

private:
    QTemporaryDir m_dir;
};
