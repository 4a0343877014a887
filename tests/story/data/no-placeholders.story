Plain text.
Second line.
