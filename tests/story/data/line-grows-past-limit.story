Start [Long] end.
