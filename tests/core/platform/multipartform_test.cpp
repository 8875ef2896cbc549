// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/multipartform.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

// Parts come out in the order they were added, each opened by "--", the boundary and CRLF; a file
// part adds filename and Content-Type, its bytes are copied as given, and "--" after the last
// boundary closes the body.
TEST(MultipartForm, WritesFieldsAndFilesInOrder)
{
    TMultipartForm form;
    form.AddField(u"type"_qs, u"Quorvex"_qs);
    form.AddField(u"language"_qs, u"uk"_qs);
    form.AddFile(u"file"_qs, u"uk.lng"_qs, "application/octet-stream", QByteArray("[TfmMain]\n10003 = Огляд\n"));
    // The boundary is read only after all parts are added, because adding a part can change it.
    const QByteArray b = form.Boundary();
    EXPECT_EQ(form.ContentType(), QByteArray("multipart/form-data; boundary=" + b));
    QByteArray expected;
    expected += "--" + b + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\nQuorvex\r\n";
    expected += "--" + b + "\r\nContent-Disposition: form-data; name=\"language\"\r\n\r\nuk\r\n";
    expected += "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"uk.lng\"\r\n";
    expected += "Content-Type: application/octet-stream\r\n\r\n[TfmMain]\n10003 = Огляд\n\r\n";
    expected += "--" + b + "--\r\n";
    EXPECT_EQ(form.Body(), expected);
}

TEST(MultipartForm, KeepsHeadersAndBoundaryIntact)
{
    TMultipartForm form;
    const QByteArray first = form.Boundary();
    form.AddField(u"text"_qs, QString::fromLatin1("before --" + first + " after"));
    // Any part holding the current boundary makes the form choose a new one.
    EXPECT_NE(form.Boundary(), first) << "a part holding the boundary makes the form pick another";
    EXPECT_FALSE(form.Body().contains(QByteArray("--" + first + "\r\n")));

    form.AddFile(u"file"_qs, u"a\"b\r\nc.lng"_qs, "text/plain", "x");
    // A quote, CR and LF in a file name are percent-encoded (%22, %0D, %0A), so they cannot end
    // the quoted name or start a new header line.
    EXPECT_TRUE(form.Body().contains("filename=\"a%22b%0D%0Ac.lng\"\r\n"));
}
