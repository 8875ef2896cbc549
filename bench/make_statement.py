#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Writes a checking-account CSV statement of the given number of rows (date, description, check
# number, amount, balance), the same for the same row count on every run.
#
#   bench/make_statement.py rows path
import datetime
import random
import sys

rows, path = int(sys.argv[1]), sys.argv[2]
random.seed(7)
payees = ["KROGER #412 SPRINGFIELD IL", "SHELL OIL 57442231", "NETFLIX.COM 866-579-7172 CA",
          "AMAZON MKTPLACE PMTS AMZN.COM/BILL WA", "STARBUCKS STORE 10293", "CITY WATER UTIL",
          "ONLINE TRANSFER TO SAVINGS", "DIRECT DEP ACME MANUFACTURING PAYROLL", "CHECK"]
day = datetime.date(2015, 1, 1)
balance = 10000.0
with open(path, "w", newline="") as f:
    f.write('"Date","Description","Check Number","Amount","Balance"\r\n')
    for i in range(rows):
        payee = random.choice(payees)
        amount = round(random.uniform(5, 3000), 2) if payee.startswith("DIRECT") else -round(random.uniform(1, 400), 2)
        balance += amount
        check = str(1000 + i) if payee == "CHECK" else ""
        f.write(f'"{day:%m/%d/%Y}","{payee}","{check}","{amount:,.2f}","{balance:,.2f}"\r\n')
        if i % 40 == 39:
            day += datetime.timedelta(days=1)
