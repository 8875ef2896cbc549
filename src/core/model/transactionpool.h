// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstddef>

// The memory of the transactions: blocks of fixed-size slots carved from large slabs instead of
// one heap block per transaction. A statement of a million rows then costs a few hundred slab
// allocations rather than a million, leaves no heap fragments between the short-lived strings of
// the parse, and is handed back at once: when the last transaction of the pool is freed, every
// slab goes back to the system. Freed slots are reused before the slabs grow.
//
// Safe to use from several threads (a load in the background while the window frees the last
// one). Sizes other than the pool's slot size are passed to the global operator new.
namespace TransactionPool
{
// Memory for one object of `size` bytes, aligned as for operator new; throws std::bad_alloc.
[[nodiscard]] void *Allocate(std::size_t size);
// Gives back memory from Allocate with the same size. Null does nothing.
void Release(void *p, std::size_t size) noexcept;

// The slots given out and not yet released, and the slabs held; for tests.
[[nodiscard]] std::size_t LiveCount();
[[nodiscard]] std::size_t SlabCount();
} // namespace TransactionPool
