[Name] [NAME] [noun] [Noun] [noun] [Noun] [noun]
