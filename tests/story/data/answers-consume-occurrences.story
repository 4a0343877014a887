[noun] [noun]
