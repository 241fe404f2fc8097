#pragma once
// systemd's journal on the other end of a stream: a service's stdout and stderr go there,
// and JOURNAL_STREAM names that stream (device:inode). A line then starts with its
// priority ("<4>" a warning, "<3>" an error) and carries no time of its own: the journal
// stamps every line.
namespace fv::sys {

// Whether the descriptor is the stream JOURNAL_STREAM names.
bool isJournalStream(int fd);

} // namespace fv::sys
